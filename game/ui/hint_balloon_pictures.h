// The pictures the hint balloons draw (their background and the pictures in their texts), each
// loaded once for repeated drawing and handed out by name.
#pragma once

#include <map>
#include <string>

#include "game/toolkit/pixmap.h"

class HintPictures {
  public:
    // The background every balloon is drawn on.
    static constexpr const char* kBalloonName = "hint-balloon.png";
    // The balloon's tail, pointing right, its base at the left edge; turned to face its target.
    static constexpr const char* kTailName = "hint-balloon-tail.png";

    // The picture of that name, loaded on first request. One that cannot be loaded (the loader
    // reports it) is a pixmap without a surface, which draws nothing, and is not tried again.
    QPixmap picture(std::string const& name);

  private:
    std::map<std::string, QPixmap> loaded_;
};
