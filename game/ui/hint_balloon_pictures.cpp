// Loading the balloon pictures once each, so that scheduling hints again does not load again.
#include "game/ui/hint_balloon_pictures.h"

QPixmap HintPictures::picture(std::string const& name) {
    const auto found = loaded_.find(name);
    if (found != loaded_.end()) {
        return found->second;
    }
    QPixmap pixmap;
    pixmap.loadImage(name, true);
    loaded_[name] = pixmap;
    return pixmap;
}
