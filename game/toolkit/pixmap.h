// QPixmap, a plain-value handle on a loaded surface with the logical size it is drawn at, and
// QImage, which holds a colour and a pixmap but takes part in no drawing. Copies of a pixmap share
// its surface; destroying one releases nothing, and surfaces live until the process ends.
#pragma once

#include <string>
#include <vector>

#include "game/toolkit/colour.h"
#include "game/toolkit/geometry.h"

struct SDL_Surface;

namespace Qt {
enum AspectRatioMode { IgnoreAspectRatio = 0, KeepAspectRatio = 1, KeepAspectRatioByExpanding = 2 };
enum TransformationMode { FastTransformation = 0, SmoothTransformation = 1 };
}  // namespace Qt

class QPixmap {
  public:
    // No surface, size 0 x 0.
    QPixmap() = default;
    // No surface, the given size.
    explicit QPixmap(const QSize& size);
    // Loads path as loadImage does.
    explicit QPixmap(const std::string& path, bool batched = false);

    // Loads the file's base name (found through the asset search paths) into a new surface:
    // batched gives a batch-mode surface for pictures drawn several times per repaint. On failure
    // the pixmap has no surface and keeps its size. Returns whether a surface was loaded.
    bool loadImage(const std::string& path, bool batched = false);
    // Drops the current surface from sm_imageList (it stays alive), loads path single-sprite and
    // sets the logical size to w x h.
    void switchImageAndScale(const std::string& path, int w, int h);
    // Sets this pixmap's own logical size to w x h and returns a copy of it; both modes are
    // ignored, so the picture is stretched to exactly w x h.
    QPixmap scaled(int w, int h, Qt::AspectRatioMode aspectMode = Qt::IgnoreAspectRatio,
                   Qt::TransformationMode transformMode = Qt::FastTransformation);
    // Clears the surface's depth flag so that its next blit takes a fresh paint-order depth.
    void resetZOrderFlag() const;
    // Has no effect on the picture.
    void fill(const QColor& colour);

    int width() const { return width_; }
    int height() const { return height_; }
    QSize size() const { return QSize(width_, height_); }
    // (0, 0, width, height).
    QRect rect() const { return QRect(0, 0, width_, height_); }
    // The surface, or null when nothing was loaded.
    SDL_Surface* image() const { return surface_; }
    bool hasImage() const { return surface_ != nullptr; }
    // Always false, even without a surface: hasImage() tells whether a picture was loaded.
    bool isNull() const { return false; }

    // Empties sm_imageList; the surfaces themselves stay alive.
    static void removeAllObjects();

    // Every surface the pixmaps have loaded, in load order.
    static std::vector<SDL_Surface*> sm_imageList;

  private:
    int width_ = 0;
    int height_ = 0;
    SDL_Surface* surface_ = nullptr;
};

class QImage {
  public:
    enum Format { Format_RGB32 = 4, Format_ARGB32 = 5, Format_ARGB32_Premultiplied = 6 };

    // Opaque black, not filled; the pixmap is loaded single-sprite and gives the size.
    QImage(const std::string& path, Format format);
    // No picture, the given size.
    QImage(int width, int height, Format format);

    // Takes 0xAARRGGBB (stored with red and blue swapped, as QColor does) and marks the image
    // filled.
    void fill(unsigned int argb);
    // An unchanged copy.
    QImage scaled(int w, int h, Qt::AspectRatioMode aspectMode = Qt::IgnoreAspectRatio,
                  Qt::TransformationMode transformMode = Qt::FastTransformation) const;
    // Does nothing.
    void setAlphaChannel(const QImage& alpha);

    const QColor& color() const { return colour_; }
    // 1 once fill() was called, else 0.
    int filled() const { return filled_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const QPixmap& pixmap() const { return pixmap_; }

  private:
    QColor colour_{Qt::black};
    int filled_ = 0;
    int width_ = 0;
    int height_ = 0;
    QPixmap pixmap_;
};
