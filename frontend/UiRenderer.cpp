/*
 * Paints the widgets the UI system gathered for a frame as flat shapes, gradients and lines of
 * text. Draw walks the items in list order, so later ones cover earlier ones, keeps the painter's
 * clip in step with the scroll view around each item, and passes each to DrawImage, DrawText or
 * the minimap painter. Image sprites are looked up by name only: LookOf turns the name into
 * colours and a shape, which DrawImage then tints with the widget's colour.
 */
#include "frontend/UiRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/ui/TextMetrics.h"
#include "frontend/DrawList.h"

namespace prowl::frontend {

namespace {

// Replaces the alpha instead of scaling it, so the alpha stored in the colour has no effect on the
// result.
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Only the name is lowercased, so word must be given in lower case: "coin" is found in "Coin_Big",
// while "Coin" would not be.
bool NameHas(const std::string& name, const char* word) {
  std::string lower;
  // std::tolower is undefined for negative values, which non-ASCII bytes become where char is
  // signed; hence the cast.
  for (char ch : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower.find(word) != std::string::npos;
}

// The view rectangle of the scroll view a widget sits inside, if any.
const Rect* ClipOf(const Graphic& g, Rect& storage) {
  // The walk starts at the parent, so a graphic on the scroll view's own object is not clipped by
  // it. The nearest scroll view with a usable rectangle wins; outer ones are not intersected with
  // it.
  for (const Transform* t = g.transform().parent(); t; t = t->parent())
    if (auto* scroll = t->gameObject().GetComponent<ScrollRect>()) {
      RectTransform* view = scroll->viewport ? scroll->viewport.Get() : scroll->GetComponent<RectTransform>();
      if (view) {
        storage = view->screenRect();
        return &storage;
      }
    }
  return nullptr;
}

// How a sprite looks: the game's sprites are names in content, drawn here
// as flat shapes of our own (no image files).
struct SpriteLook {
  // A Box blends from bottom to top, a Disc takes the midpoint of the two, and a Frame uses bottom
  // alone.
  Color bottom, top;
  enum Shape { Box, Disc, Frame, None } shape = Box;
  bool border = false;
};

// The first matching word wins, so the order of the tests matters: "snow_button" gets the orange
// button look and never reaches the snow test.
SpriteLook LookOf(const std::string& sprite) {
  using S = SpriteLook;
  const Color orange{0.86f, 0.42f, 0.10f, 1}, orangeTop{0.98f, 0.62f, 0.22f, 1};
  // White is neutral in Times, so these images show the plain tint.
  if (sprite.empty() || NameHas(sprite, "transparent")) return {{1, 1, 1, 1}, {1, 1, 1, 1}, S::Box, false};
  if (NameHas(sprite, "background"))
    return {{0.80f, 0.88f, 0.96f, 1}, {0.16f, 0.30f, 0.52f, 1}, S::Box, false};  // snow under a dusk sky
  if (NameHas(sprite, "button") || NameHas(sprite, "price")) return {orange, orangeTop, S::Box, true};
  if (NameHas(sprite, "shade") || NameHas(sprite, "panel")) return {{0.02f, 0.04f, 0.08f, 0.62f}, {0.02f, 0.04f, 0.08f, 0.62f}, S::Box, false};
  if (NameHas(sprite, "window") || NameHas(sprite, "dialog"))
    return {{0.10f, 0.14f, 0.22f, 0.96f}, {0.16f, 0.22f, 0.33f, 0.96f}, S::Box, true};
  if (NameHas(sprite, "bar_fill")) return {{0.25f, 0.70f, 0.25f, 1}, {0.45f, 0.88f, 0.40f, 1}, S::Box, false};
  if (NameHas(sprite, "bar_frame")) return {{0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}, S::Frame, true};
  if (NameHas(sprite, "coin") || NameHas(sprite, "star")) return {{0.95f, 0.70f, 0.15f, 1}, {1.0f, 0.88f, 0.35f, 1}, S::Disc, false};
  if (NameHas(sprite, "lock")) return {{0.15f, 0.15f, 0.18f, 0.85f}, {0.30f, 0.30f, 0.34f, 0.85f}, S::Box, true};
  if (NameHas(sprite, "tick")) return {{0.25f, 0.75f, 0.30f, 1}, {0.35f, 0.9f, 0.4f, 1}, S::Disc, false};
  if (NameHas(sprite, "snow")) return {{0.85f, 0.92f, 0.98f, 1}, {0.55f, 0.70f, 0.88f, 1}, S::Box, true};
  if (NameHas(sprite, "green")) return {{0.35f, 0.62f, 0.28f, 1}, {0.55f, 0.80f, 0.45f, 1}, S::Box, true};
  if (NameHas(sprite, "current")) return {{1.0f, 0.85f, 0.25f, 0.9f}, {1.0f, 0.85f, 0.25f, 0.9f}, S::Frame, false};
  if (NameHas(sprite, "completed")) return {{0.20f, 0.55f, 0.25f, 0.9f}, {0.30f, 0.70f, 0.35f, 0.9f}, S::Box, true};
  if (NameHas(sprite, "failed")) return {{0.55f, 0.12f, 0.10f, 0.9f}, {0.75f, 0.20f, 0.15f, 0.9f}, S::Box, true};
  if (NameHas(sprite, "logo")) return {orange, orangeTop, S::Disc, false};
  if (NameHas(sprite, "attack")) return {{0.75f, 0.15f, 0.12f, 0.9f}, {0.95f, 0.35f, 0.25f, 0.9f}, S::Disc, false};
  // A name that matches no word still draws, as a light grey box.
  return {{0.80f, 0.80f, 0.82f, 1}, {0.90f, 0.90f, 0.92f, 1}, S::Box, false};
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// A faded button scales all four channels, so an item alpha of 0.5 ends up as 0.3. The fill amount
// affects the Box shape only.
void UiRenderer::DrawImage(Painter2D& p, const UiDrawItem& item, const Image& image) {
  Color tint = WithAlpha(image.color, item.alpha);
  // A button that cannot be pressed shows faded, as players expect.
  if (const Button* b = image.gameObject().GetComponent<Button>(); b && (!b->interactable || !GroupsAllowInteraction(*b)))
    tint = {tint.r * 0.6f, tint.g * 0.6f, tint.b * 0.6f, tint.a * 0.6f};
  const SpriteLook look = LookOf(image.sprite);
  const Color bottom = Times(look.bottom, tint), top = Times(look.top, tint);
  const Rect& r = item.rect;
  const float fill = image.fillAmount();
  switch (look.shape) {
    case SpriteLook::Disc:
      // The shorter side sets the diameter: a 100 by 40 rectangle gives a radius of 20.
      p.Disc(r.center(), std::min(r.width, r.height) * 0.5f, Color::Lerp(bottom, top, 0.5f));
      return;
    case SpriteLook::Frame: {
      // Six percent of the shorter side, but at least 2: a side of 100 gives 6, a side of 20 would
      // give 1.2 and is raised to 2.
      const float t = std::max(2.0f, std::min(r.width, r.height) * 0.06f);
      p.Rect(r.x, r.y, r.width, t, bottom);
      p.Rect(r.x, r.y + r.height - t, r.width, t, bottom);
      p.Rect(r.x, r.y, t, r.height, bottom);
      p.Rect(r.x + r.width - t, r.y, t, r.height, bottom);
      return;
    }
    case SpriteLook::None:
      return;
    case SpriteLook::Box:
      break;
  }
  // Filled images fill from the left.
  p.Gradient(r.x, r.y, r.width * fill, r.height, bottom, top);
  // The edges follow the whole rectangle, so a partly filled image goes without them; they would
  // outline its empty part too.
  if (look.border && fill >= 1) {
    const Color edge{bottom.r * 0.55f, bottom.g * 0.55f, bottom.b * 0.55f, bottom.a};
    p.Rect(r.x, r.y, r.width, 2, edge);
    p.Rect(r.x, r.y + r.height - 2, r.width, 2, edge);
    p.Rect(r.x, r.y, 2, r.height, edge);
    p.Rect(r.x + r.width - 2, r.y, 2, r.height, edge);
  }
}

void UiRenderer::DrawText(Painter2D& p, const UiDrawItem& item, const Text& text) {
  if (text.text.empty()) return;
  const float size = static_cast<float>(text.fontSize) * item.scale;
  // A font size of 15 at scale 1.5 is 22.5 and rounds to 23 pixels. Text that rounds to 0 is not
  // drawn.
  const int pixels = static_cast<int>(std::lround(size));
  if (pixels < 1) return;
  const FontFace& face = TextMetrics::FindFace(text.font);
  // Tags go before layout so that they take up no width. One "<b>" anywhere makes the whole text
  // bold.
  const std::string plain = TextMetrics::StripRichText(text.text);
  const bool bold = text.text.find("<b>") != std::string::npos;
  const Color c = WithAlpha(text.color, item.alpha);
  for (const TextMetrics::Line& line : TextMetrics::Layout(face, size, plain, text.alignment, item.rect)) {
    std::string utf8;
    for (char32_t cp : line.text) {
      // Back to UTF-8 for SDL_ttf.
      if (cp < 0x80) {
        utf8 += static_cast<char>(cp);
      } else if (cp < 0x800) {
        // Two bytes, for example: U+00E9 gives 0xC3 (0xC0 | 3) and then 0xA9 (0x80 | 0x29).
        utf8 += static_cast<char>(0xC0 | (cp >> 6));
        utf8 += static_cast<char>(0x80 | (cp & 0x3F));
      } else if (cp < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (cp >> 12));
        utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (cp & 0x3F));
      } else {
        utf8 += static_cast<char>(0xF0 | (cp >> 18));
        utf8 += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (cp & 0x3F));
      }
    }
    p.TextLine(utf8, line.origin.x, line.origin.y, pixels, c, face.name, bold);
  }
}

void UiRenderer::Draw(Painter2D& p, const DrawList& scene) {
  // The clip now set on the painter, or null for none. It points at clipStorage, which outlives
  // the loop body, because each item's own storage does not.
  const Rect* clipped = nullptr;
  Rect clipStorage;
  for (const UiDrawItem& item : items_) {
    const Graphic* g = item.graphic;
    // Items that would show nothing are dropped before the clip is compared, so they cause no clip
    // change.
    if (!g || item.alpha <= 0 || item.rect.width <= 0 || item.rect.height <= 0) continue;
    Rect storage;
    const Rect* clip = ClipOf(*g, storage);
    // The painter is told only when clipping starts, stops or moves to another rectangle;
    // neighbours in the same scroll view share one call.
    if ((clip == nullptr) != (clipped == nullptr) || (clip && clipped && !(*clip == *clipped))) {
      if (clip) {
        clipStorage = *clip;
        clipped = &clipStorage;
        p.Clip(clip->x, clip->y, clip->width, clip->height);
      } else {
        clipped = nullptr;
        p.NoClip();
      }
    }
    if (const auto* image = dynamic_cast<const Image*>(g)) {
      DrawImage(p, item, *image);
    } else if (const auto* text = dynamic_cast<const Text*>(g)) {
      DrawText(p, item, *text);
    } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
      const ScreenRect r{item.rect.x, item.rect.y, item.rect.width, item.rect.height};
      // The minimap is recognised by pointer identity with the scene's raw image; other raw images
      // become a flat rectangle in their colour.
      if (raw == scene.minimap())
        DrawMinimap(p, scene, r, item.alpha);
      else
        p.Rect(r.x, r.y, r.w, r.h, WithAlpha(raw->color, item.alpha));
    }
  }
  // Leaves the painter unclipped for whatever is drawn next.
  if (clipped) p.NoClip();
}

}  // namespace prowl::frontend
