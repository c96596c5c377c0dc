#include "frontend/UiRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/ui/TextMetrics.h"
#include "frontend/DrawList.h"

namespace prowl::frontend {

namespace {

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

bool NameHas(const std::string& name, const char* word) {
  std::string lower;
  for (char ch : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower.find(word) != std::string::npos;
}

// The view rectangle of the scroll view a widget sits inside, if any.
const Rect* ClipOf(const Graphic& g, Rect& storage) {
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

}  // namespace

void UiRenderer::DrawImage(Painter2D& p, const UiDrawItem& item, const Image& image) {
  Color c = WithAlpha(image.color, item.alpha);
  // A button that cannot be pressed shows faded, as players expect.
  if (const Button* b = image.gameObject().GetComponent<Button>(); b && (!b->interactable || !GroupsAllowInteraction(*b)))
    c = {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f};
  const Rect& r = item.rect;
  const float fill = image.fillAmount();
  if (NameHas(image.sprite, "coin") || NameHas(image.sprite, "star") || NameHas(image.sprite, "circle")) {
    const float radius = std::min(r.width, r.height) * 0.5f;
    p.Disc(r.center(), radius, c);
    return;
  }
  // Filled images fill from the left; a thin darker frame shows the panel edge.
  p.Rect(r.x, r.y, r.width * fill, r.height, c);
  if (r.width >= 24 && r.height >= 24 && fill >= 1 && c.a > 0.3f) {
    const Color edge{c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a};
    p.Rect(r.x, r.y, r.width, 2, edge);
    p.Rect(r.x, r.y + r.height - 2, r.width, 2, edge);
    p.Rect(r.x, r.y, 2, r.height, edge);
    p.Rect(r.x + r.width - 2, r.y, 2, r.height, edge);
  }
}

void UiRenderer::DrawText(Painter2D& p, const UiDrawItem& item, const Text& text) {
  if (text.text.empty()) return;
  const float size = static_cast<float>(text.fontSize) * item.scale;
  const int pixels = static_cast<int>(std::lround(size));
  if (pixels < 1) return;
  const FontFace& face = TextMetrics::FindFace(text.font);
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
  const Rect* clipped = nullptr;
  Rect clipStorage;
  for (const UiDrawItem& item : items_) {
    const Graphic* g = item.graphic;
    if (!g || item.alpha <= 0 || item.rect.width <= 0 || item.rect.height <= 0) continue;
    Rect storage;
    const Rect* clip = ClipOf(*g, storage);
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
      if (raw == scene.minimap())
        DrawMinimap(p, scene, r, item.alpha);
      else
        p.Rect(r.x, r.y, r.w, r.h, WithAlpha(raw->color, item.alpha));
    }
  }
  if (clipped) p.NoClip();
}

}  // namespace prowl::frontend
