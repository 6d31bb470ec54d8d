// The part of the showcase that is only looked at.

#include <array>

#include "platform/volume_files.h"
#include "tests/probes/gui_showcase/parts.h"

namespace qorv::test::showcase {
namespace {

using kit::PointF;
using kit::Rect;

class Shapes final : public CWidget {
 public:
  using CWidget::CWidget;

  void Paint(kit::Canvas& canvas) override {
    DrawBoxes(canvas);
    DrawChart(canvas);
    DrawDial(canvas);
  }

 private:
  static void DrawBoxes(kit::Canvas& canvas) {
    const Rect card = Rect::FromSize(20, 20, 140, 120);
    canvas.DrawRoundRect(card, 14, {.AntiAlias = true, .Blur = {12, kit::BlurStyle::Outer}});
    canvas.DrawRoundRect(card, 14, {.Color = kSurface, .AntiAlias = true});
    canvas.DrawRoundRect(Rect::FromSize(190, 20, 120, 120), 60,
                         {.Color = kAccent, .AntiAlias = true});
    canvas.DrawRect(Rect::FromSize(260, 70, 110, 80), {.Color = kit::WithAlpha(kDanger, 0x99)});
    canvas.DrawRoundRect(
        Rect::FromSize(400, 20, 120, 120), 24,
        {.Color = kText, .AntiAlias = true, .Style = kit::PaintStyle::Stroke, .StrokeWidth = 4});
    canvas.DrawRoundRect(Rect::FromSize(435, 55, 50, 50), 8,
                         {.Color = kAccent, .AntiAlias = true, .Blur = {10}});
  }

  static void DrawChart(kit::Canvas& canvas) {
    const std::array<PointF, 5> curve = {{{550, 120}, {600, 50}, {650, 90}, {700, 24}, {760, 70}}};
    kit::Path area;
    area.MoveTo({550, 140});
    for (const PointF point : curve) area.LineTo(point);
    area.LineTo({760, 140});
    area.Close();
    canvas.Save();
    canvas.ClipPath(area);
    canvas.DrawColor(kit::WithAlpha(kAccent, 0x50));
    canvas.Restore();
    canvas.DrawPolyline(curve, {.Color = kAccent, .AntiAlias = true, .StrokeWidth = 3});
    canvas.DrawLine({550, 150}, {760, 144}, {.Color = kText});
  }

  static void DrawDial(kit::Canvas& canvas) {
    const kit::Paint paint{
        .Color = kText, .AntiAlias = true, .TextSize = 15, .Align = kit::TextAlign::Center};
    for (const std::u16string_view label : {u"0", u"20", u"40", u"60", u"80", u"100"}) {
      canvas.DrawLine({880, 10}, {880, 24}, paint);
      canvas.DrawText(label, {880, 42}, paint);
      canvas.Rotate(60, {880, 80});
    }
  }
};

CElement& AddImage(CElement& screen, std::string_view url, int x, int width, int height) {
  CElement& image = Arrange(screen.CreateChild(), x, 210, width, height);
  image.SetImageUrl(url);
  image.SetShowImage(true);
  return image;
}

void AddImages(CElement& screen) {
  AddImage(screen, "file://sample.png", 40, 96, 64);
  AddImage(screen, "file://sample.jpg", 160, 96, 64);
  AddImage(screen, "file://sample.bmp", 280, 96, 64);
  AddImage(screen, "file://sample.bmp", 400, 150, 100);
  AddImage(screen, "file://sample.bmp", 580, 96, 64).SetAlpha(0x60);

  CElement& turned = AddImage(screen, "file://sample.bmp", 720, 96, 64);
  turned.SetPivotX(48);
  turned.SetPivotY(32);
  turned.SetRotation(25);

  CElement& gray = AddImage(screen, "file://sample.bmp", 870, 96, 64);
  gray.SetColorMatrix(
      {0.3, 0.6, 0.1, 0, 0, 0.3, 0.6, 0.1, 0, 0, 0.3, 0.6, 0.1, 0, 0, 0, 0, 0, 1, 0});
  gray.SetColorMatrixEnabled(true);
}

void AddTexts(CElement& screen) {
  int y = 330;
  for (const auto& [font, size] : {std::pair(kLightFontFile, 28), std::pair(kTextFontFile, 18),
                                   std::pair(kBoldFontFile, 14), std::pair(kTextFontFile, 12)}) {
    AddText(screen, Rect::FromSize(40, y, 950, size + 12),
            u"Boot options · Français · Größe · Русский · 中文 · 日本語 · 한국어", size)
        .FontGuid = font;
    y += size + 12;
  }

  int x = 40;
  for (const Alignment alignment : {Alignment::Near, Alignment::Center, Alignment::Far}) {
    CTextView& view = AddText(screen, Rect::FromSize(x, 470, 220, 110),
                              u"Lines break between \x1b[1;33;40mwords\x1b[;45;m when the box is "
                              u"full,\nand at a line feed.",
                              16);
    view.HAlign = view.VAlign = alignment;
    view.CaretVisible = alignment == Alignment::Near;
    view.CaretIndex = 5;
    view.GetElement()->SetBackgroundColor(kSurface);
    x += 240;
  }

  CTextView& shadowed = AddText(screen, Rect::FromSize(x, 470, 220, 110), u"Shadow", 40);
  shadowed.HAlign = Alignment::Center;
  shadowed.GetElement()->SetShadowEnabled(true);
  shadowed.GetElement()->SetBackgroundColor(kDanger);
}

}  // namespace

CElement& Arrange(CElement& element, int x, int y, int width, int height) {
  element.SetX(x);
  element.SetY(y);
  element.SetWidth(width);
  element.SetHeight(height);
  return element;
}

CTextView& AddText(CElement& parent, const Rect& area, std::u16string_view text, int size) {
  auto& view = CreateWidget<CTextView>(parent);
  Arrange(*view.GetElement(), area.Left, area.Top, area.Width(), area.Height())
      .SetForegroundColor(kText);
  view.TextSize = size;
  view.SetText(text);
  return view;
}

void AddStillLife(CElement& screen) {
  Arrange(*CreateWidget<Shapes>(screen).GetElement(), 20, 20, 984, 170);
  AddImages(screen);
  AddTexts(screen);
}

}  // namespace qorv::test::showcase
