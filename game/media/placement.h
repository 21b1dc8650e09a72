// Where the surface layer puts what is drawn: every blit, quad and string of a repaint lands
// scaled by `scale` about the design origin and moved by (x, y), in the layer's own pixels. The
// screen layout sets it before each part of a screen is drawn; the identity leaves the design
// where it is, exactly as the 1024 x 768 layer shows it.
#pragma once

struct Placement {
    float scale = 1.0f;
    float x = 0.0f;
    float y = 0.0f;

    bool isIdentity() const { return scale == 1.0f && x == 0.0f && y == 0.0f; }
    float placeX(float designX) const { return x + scale * designX; }
    float placeY(float designY) const { return y + scale * designY; }
    bool operator==(const Placement& o) const { return scale == o.scale && x == o.x && y == o.y; }
};

void setPlacement(const Placement& placement);
const Placement& currentPlacement();
