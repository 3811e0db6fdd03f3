#include "platform/win/recording_device_context.h"

namespace win {
namespace {

std::string PointText(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
std::string RectText(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

const char* StyleWord(PenStyle style) {
    switch (style) {
    case PenStyle::Solid: return "solid";
    case PenStyle::Dash: return "dash";
    case PenStyle::Dot: return "dot";
    case PenStyle::None: return "none";
    }
    return "solid";
}

}  // namespace

TextMetrics RecordingDeviceContext::DefaultMetrics() {
    TextMetrics metrics;
    metrics.height = 16;
    metrics.ascent = 13;
    metrics.descent = 3;
    metrics.internalLeading = 0;
    metrics.externalLeading = 2;
    metrics.averageCharWidth = 7;
    metrics.maxCharWidth = 14;
    return metrics;
}

void RecordingDeviceContext::DrawBitmap(const Bitmap& bitmap, Point at) {
    calls_.push_back("bitmap " + (bitmap.IsValid() ? bitmap.Name() : std::string("(none)")) + " " + PointText(at));
}

Pen RecordingDeviceContext::SelectPen(const Pen& pen) {
    const Pen previous = pen_;
    pen_ = pen;
    calls_.push_back(std::string("pen ") + StyleWord(pen.style) + " " + std::to_string(pen.width) + " " +
                     std::to_string(pen.colour.red) + "," + std::to_string(pen.colour.green) + "," +
                     std::to_string(pen.colour.blue));
    return previous;
}

void RecordingDeviceContext::MoveTo(Point to) {
    position_ = to;
    calls_.push_back("moveto " + PointText(to));
}

void RecordingDeviceContext::LineTo(Point to) {
    position_ = to;
    calls_.push_back("lineto " + PointText(to));
}

void RecordingDeviceContext::TextOut(Point at, std::string_view text) {
    calls_.push_back("text " + PointText(at) + " \"" + std::string(text) + "\"");
}

void RecordingDeviceContext::InvertRect(const Rect& rect) { calls_.push_back("invert " + RectText(rect)); }

void RecordingDeviceContext::EraseRect(const Rect& rect) { calls_.push_back("erase " + RectText(rect)); }

Size RecordingDeviceContext::GetTextExtent(std::string_view text) const {
    return {static_cast<int>(text.size()) * metrics_.averageCharWidth, metrics_.height};
}

}  // namespace win
