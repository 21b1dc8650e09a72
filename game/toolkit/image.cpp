// QImage: a colour, a fill flag and a pixmap; it takes part in no drawing.
#include "game/toolkit/pixmap.h"

QImage::QImage(const std::string& path, Format) : pixmap_(path, false) {
    width_ = pixmap_.width();
    height_ = pixmap_.height();
}

QImage::QImage(int width, int height, Format) : width_(width), height_(height) {}

void QImage::fill(unsigned int argb) {
    colour_ = QColor(argb);
    filled_ = 1;
}

QImage QImage::scaled(int, int, Qt::AspectRatioMode, Qt::TransformationMode) const {
    return *this;
}

void QImage::setAlphaChannel(const QImage&) {}
