// Loading a picture of the image set at a given size.
#include "game/display/picture_loading.h"

bool loadScaledPixmap(QPixmap& pixmap, const std::string& name, int w, int h, bool batched) {
    QPixmap loaded("images/" + name, batched);
    if (loaded.isNull()) {
        loaded = QPixmap(":/images/" + name, batched);
        if (loaded.isNull()) {
            return false;
        }
    }
    pixmap = loaded.scaled(w, h);
    return true;
}
