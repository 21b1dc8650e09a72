// QPixmap's loading, resizing and the registry of loaded surfaces.
#include "game/toolkit/pixmap.h"

#include <algorithm>

#include "game/media/surface.h"

std::vector<SDL_Surface*> QPixmap::sm_imageList;

namespace {

// Base names are kept to this many characters; longer ones are cut.
constexpr size_t kMaxBaseName = 63;
// Initial sprite capacity of a batch-mode surface.
constexpr int kBatchCapacity = 5;

// The part of path after its last '/', cut to kMaxBaseName characters.
std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() > kMaxBaseName) {
        name.resize(kMaxBaseName);
    }
    return name;
}

}  // namespace

QPixmap::QPixmap(const QSize& size) : width_(size.width()), height_(size.height()) {}

QPixmap::QPixmap(const std::string& path, bool batched) {
    loadImage(path, batched);
}

bool QPixmap::loadImage(const std::string& path, bool batched) {
    surface_ = IMG_Load(baseName(path).c_str(), batched, batched ? kBatchCapacity : 1, 0);
    if (!surface_) {
        return false;
    }
    sm_imageList.push_back(surface_);
    width_ = surface_->w;
    height_ = surface_->h;
    return true;
}

void QPixmap::switchImageAndScale(const std::string& path, int w, int h) {
    if (surface_) {
        sm_imageList.erase(std::remove(sm_imageList.begin(), sm_imageList.end(), surface_),
                           sm_imageList.end());
    }
    loadImage(path, false);
    width_ = w;
    height_ = h;
}

QPixmap QPixmap::scaled(int w, int h, Qt::AspectRatioMode, Qt::TransformationMode) {
    width_ = w;
    height_ = h;
    return *this;
}

void QPixmap::resetZOrderFlag() const {
    if (surface_) {
        surface_->zAssigned = 0;
    }
}

void QPixmap::fill(const QColor&) {}

void QPixmap::removeAllObjects() {
    sm_imageList.clear();
}
