// The descriptor of a tool or a power: its picture, number, title and description.
#include "game/display/resource_path.h"
#include "game/display/scaler.h"
#include "game/tools/tool_set.h"

// Builds a descriptor in one of three ways that differ in the picture's source: a name is loaded
// and stretched to the scaler's bonus size, while a ready pixmap keeps its logical size.
BonusInfo::BonusInfo(QRect const& rect, int value, std::string const& picture,
                     std::string const& title, std::string const& description)
    : rect(rect),
      pixmap(gameResourcePath + "/bonus/" + picture + ".png"),
      value(value),
      title(title),
      description(description) {
    // Needs scaler to exist; a failed load still gets this size, only without a surface.
    pixmap = pixmap.scaled(scaler->bonusWidth, scaler->bonusHeight);
}

BonusInfo::BonusInfo(QRect const& rect, int value, QPixmap const& pixmap, std::string const& title,
                     std::string const& description)
    : rect(rect), pixmap(pixmap), value(value), title(title), description(description) {}

BonusInfo::BonusInfo(int value, QPixmap const& pixmap, std::string const& title,
                     std::string const& description)
    : BonusInfo(QRect(), value, pixmap, title, description) {}
