// Loading one picture of the image set at a given size: the image stock loads every picture
// through it, and IScene::loadPixmap is the same call.
#pragma once

#include <string>

#include "game/toolkit/pixmap.h"

// Loads "images/" + name, or ":/images/" + name when that fails, scaled to w x h; false (pixmap
// unchanged) when neither loads. batched: the picture is drawn through its surface's batch.
bool loadScaledPixmap(QPixmap& pixmap, const std::string& name, int w, int h, bool batched);
