/*
 * Paints the minimap and the on-screen touch controls with the 2D painter, in pixels from the
 * bottom left. The minimap looks straight down on the world around the player, turning world x
 * into screen x and world z into screen y. Later shapes cover earlier ones, so frame, land,
 * markers and player are painted in that order. The touch controls are drawn from the state
 * TouchControls holds, without changing it.
 */
#include "frontend/Hud.h"

#include <algorithm>
#include <cmath>

namespace prowl::frontend {

void DrawMinimap(Painter2D& p, const DrawList& list, ScreenRect r, float alpha, float worldRadius) {
  if (alpha <= 0 || r.w <= 0 || r.h <= 0) return;
  auto a = [&](Color c) { return Color{c.r, c.g, c.b, c.a * alpha}; };
  p.Rect(r.x - 3, r.y - 3, r.w + 6, r.h + 6, a({0.95f, 0.95f, 0.95f, 0.8f}));
  p.Rect(r.x, r.y, r.w, r.h, a({0.2f, 0.3f, 0.38f, 0.85f}));
  GameObject* player = list.player();
  // Without a player the map is centred on the world origin.
  const Vector3 centre = player ? player->transform().position() : Vector3{};
  // Pixels per world unit: a 240 pixel square with radius 60 gives 120 / 60 = 2. The shorter side
  // decides, so the radius fits in both directions. worldRadius must not be 0.
  const float scale = std::min(r.w, r.h) * 0.5f / worldRadius;
  const Vector2 mid{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  p.Clip(r.x, r.y, r.w, r.h);
  // Water and obstacles as the land's features.
  for (const DrawItem& item : list.items()) {
    if (!item.object || !item.object->activeInHierarchy()) continue;
    if (item.kind != ItemKind::Water && item.kind != ItemKind::Box) continue;
    const Transform& t = item.object->transform();
    const Vector3 s = Vector3::Scale(t.lossyScale(), item.size);
    const Vector3 d = t.position() - centre;
    Color c = item.kind == ItemKind::Water ? Color{0.25f, 0.55f, 0.85f, 0.9f} : Color{0.6f, 0.6f, 0.6f, 0.9f};
    // Rect takes a corner, so half the size is taken off the centre first. An 8 unit wide box at 2
    // pixels per unit starts 8 pixels left of its middle and is 16 wide.
    p.Rect(mid.x + (d.x - s.x * 0.5f) * scale, mid.y + (d.z - s.z * 0.5f) * scale, s.x * scale, s.z * scale, a(c));
  }
  for (const auto& ref : list.markers()) {
    MinimapMarker* m = ref.Get();
    if (!m || !m->shown()) continue;
    const Vector3 d = m->transform().position() - centre;
    Vector2 at{mid.x + d.x * scale, mid.y + d.z * scale};
    if (m->showCircleArea) p.Ring(at, 9, a({1.0f, 0.85f, 0.2f, 0.9f}));
    p.Disc(at, 4.5f, a({0.95f, 0.2f, 0.15f, 1}));
  }
  // Ends the clip set above, so that later drawing is not cut to the map.
  p.NoClip();
  if (player) {
    // The tiger as an arrow of three dots along its heading.
    Vector3 f = player->transform().forward();
    Vector2 dir = Vector2{f.x, f.z};
    const float m = dir.magnitude();
    // Looking straight up or down leaves no direction on the ground; the arrow then points north
    // instead of dividing by nearly zero.
    dir = m > 1e-4f ? dir * (1 / m) : Vector2{0, 1};
    p.Disc(mid, 5.5f, a({1.0f, 0.6f, 0.1f, 1}));
    p.Disc(mid + dir * 7, 3.5f, a({1.0f, 0.85f, 0.4f, 1}));
  }
}

void DrawTouchControls(Painter2D& p, const TouchControls& t) {
  if (!t.visible()) return;
  p.Disc(t.stickBase(), t.stickRadius(), {1, 1, 1, 0.16f});
  p.Ring(t.stickBase(), t.stickRadius(), {1, 1, 1, 0.5f});
  p.Disc(t.stickKnob(), t.stickRadius() * 0.42f, {1, 1, 1, 0.55f});
  const auto& buttons = t.buttons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    const auto& b = buttons[i];
    const bool held = t.held(i);
    p.Disc(b.center, b.radius, held ? Color{1, 0.75f, 0.3f, 0.55f} : Color{0.1f, 0.1f, 0.1f, 0.35f});
    p.Ring(b.center, b.radius, {1, 1, 1, 0.6f});
    // The text follows the button, with a floor of 10 pixels: radius 50 gives 17, radius 20 would
    // give 6 and becomes 10.
    const int size = std::max(10, static_cast<int>(b.radius * 0.34f));
    p.Text(b.label, b.center.x, b.center.y - size * 0.6f, size, {1, 1, 1, 0.9f}, TextAlign::Center, true);
  }
}

}  // namespace prowl::frontend
