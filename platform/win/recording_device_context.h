#pragma once
// A device context that paints nothing and writes down every call, one line
// each, for tests and for the scripted backend:
//   bitmap LIBBLACK 10,9
//   pen solid 1 0,0,0
//   moveto 22,34 | lineto 22,60
//   text 38,17 "Games"
//   invert 10,9,35,34
//   erase 0,0,640,480
// Its font is a fixed-width font with fixed measures (below), so text extents
// are the character count times the average width.

#include <string>
#include <vector>

#include "platform/win/device_context.h"

namespace win {

class RecordingDeviceContext : public DeviceContext {
public:
    // Measures of the recording font.
    static TextMetrics DefaultMetrics();  // height 16, ascent 13, descent 3,
                                          // external leading 2, average 7, max 14

    RecordingDeviceContext() : metrics_(DefaultMetrics()) {}
    explicit RecordingDeviceContext(const TextMetrics& metrics) : metrics_(metrics) {}

    void DrawBitmap(const Bitmap& bitmap, Point at) override;
    Pen SelectPen(const Pen& pen) override;
    void MoveTo(Point to) override;
    void LineTo(Point to) override;
    void TextOut(Point at, std::string_view text) override;
    void InvertRect(const Rect& rect) override;
    void EraseRect(const Rect& rect) override;
    TextMetrics GetTextMetrics() const override { return metrics_; }
    Size GetTextExtent(std::string_view text) const override;

    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    Point CurrentPosition() const { return position_; }
    const Pen& CurrentPen() const { return pen_; }

private:
    TextMetrics metrics_;
    std::vector<std::string> calls_;
    Point position_;
    Pen pen_;
};

}  // namespace win
