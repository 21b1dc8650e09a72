// The toolkit's integer geometry values: QPoint, QSize and QRect, in design pixels (origin top
// left, y down). QRect is stored as position and size; its far edges count as inside, and
// bottom() is y + height, not y + height - 1.
#pragma once

class QPoint {
  public:
    QPoint() = default;
    QPoint(int x, int y) : x_(x), y_(y) {}

    int x() const { return x_; }
    int y() const { return y_; }
    void setX(int x) { x_ = x; }
    void setY(int y) { y_ = y; }
    // True when both coordinates are 0.
    bool isNull() const { return x_ == 0 && y_ == 0; }

    bool operator==(const QPoint& o) const { return x_ == o.x_ && y_ == o.y_; }
    bool operator!=(const QPoint& o) const { return !(*this == o); }
    QPoint operator+(const QPoint& o) const { return QPoint(x_ + o.x_, y_ + o.y_); }

  private:
    int x_ = 0;
    int y_ = 0;
};

class QSize {
  public:
    QSize() = default;
    QSize(int width, int height) : width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    void setWidth(int width) { width_ = width; }
    void setHeight(int height) { height_ = height; }

    bool operator==(const QSize& o) const { return width_ == o.width_ && height_ == o.height_; }
    bool operator!=(const QSize& o) const { return !(*this == o); }

  private:
    int width_ = 0;
    int height_ = 0;
};

class QRect {
  public:
    QRect() = default;
    QRect(int x, int y, int width, int height) : x_(x), y_(y), width_(width), height_(height) {}
    QRect(const QPoint& topLeft, const QSize& size)
        : x_(topLeft.x()), y_(topLeft.y()), width_(size.width()), height_(size.height()) {}

    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }
    QSize size() const { return QSize(width_, height_); }
    int left() const { return x_; }
    int top() const { return y_; }
    // y + height: one past the last row.
    int bottom() const { return y_ + height_; }
    QPoint topLeft() const { return QPoint(x_, y_); }
    // (x, y + height - 1): the last row, unlike bottom().
    QPoint bottomLeft() const { return QPoint(x_, y_ + height_ - 1); }
    // (x + width / 2, y + height / 2), integer division.
    QPoint center() const { return QPoint(x_ + width_ / 2, y_ + height_ / 2); }

    // Moves the left edge and keeps the right edge where it was.
    void setLeft(int left);
    // Sets y only: the height is kept, so the bottom edge moves with it.
    void setTop(int top) { y_ = top; }
    void setWidth(int width) { width_ = width; }
    void setHeight(int height) { height_ = height; }
    // Sets x, keeping the width.
    void moveLeft(int left) { x_ = left; }
    // Sets y, keeping the height.
    void moveTop(int top) { y_ = top; }
    void moveTo(int x, int y);
    void moveTo(const QPoint& p) { moveTo(p.x(), p.y()); }
    // Places the rectangle so that center() is p (up to integer division).
    void moveCenter(const QPoint& p);
    // Adds dx1 to x, dy1 to y, dx2 to the width and dy2 to the height.
    QRect adjusted(int dx1, int dy1, int dx2, int dy2) const;
    // True when x <= p.x <= x + width and y <= p.y <= y + height; proper is ignored.
    bool contains(const QPoint& p, bool proper = false) const;

    bool operator==(const QRect& o) const {
        return x_ == o.x_ && y_ == o.y_ && width_ == o.width_ && height_ == o.height_;
    }
    bool operator!=(const QRect& o) const { return !(*this == o); }

  private:
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
};
