// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/chart/svg.h"

#include <cmath>
#include <cstdio>

#include "fuli/gbk.h"

namespace fuli::chart {
namespace {

// Colours of a light page: the SVG has no system palette to follow.
constexpr const char* kBackground = "#ffffff";
constexpr const char* kInk = "#000000";
constexpr const char* kGrid = "#d0d0d0";
constexpr const char* kCurve = "#1f5fbf";

std::string number(double v) {
  char text[32];
  // Two decimals always put a point in the text, so trimming zeros below never eats zeros of the
  // whole part: 100.00 becomes 100.
  std::snprintf(text, sizeof text, "%.2f", v);
  std::string s(text);
  // "12.50" as "12.5", "12.00" as "12": shorter files, the same picture.
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  // -0.004 prints as -0.00 and trims to -0, so it is written as 0.
  return s == "-0" ? "0" : s;
}

// A line on whole pixels, so that a one-pixel stroke covers one row or column.
double crisp(double v) { return std::floor(v) + 0.5; }

// Code page 936 text as XML character data: markup characters escaped, and
// characters XML 1.0 cannot hold at all (control characters) as U+FFFD.
std::string xml_text(const std::string& gbk) {
  std::string out;
  for (const char c : gbk_to_utf8(gbk)) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Tab, LF and CR are below 0x20 as well and so become U+FFFD; the bytes of multibyte UTF-8
        // sequences are 0x80 and above and pass unchanged.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          out += "\xEF\xBF\xBD";
        } else {
          out += c;
        }
    }
  }
  return out;
}

void line(std::string& out, double x1, double y1, double x2, double y2, const char* colour) {
  out += "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) + "\" y2=\"" +
         number(y2) + "\" stroke=\"" + colour + "\"/>\n";
}

void text(std::string& out, double x, double y, const char* anchor, const std::string& gbk) {
  out += "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor + "\">" +
         xml_text(gbk) + "</text>\n";
}

}  // namespace

std::string svg_of(const ChartScene& scene) {
  const Rect& plot = scene.plot;
  const double line_height = kSvgTextMetrics.line_height;
  const std::string width = std::to_string(scene.width), height = std::to_string(scene.height);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The viewBox equals the width and height, so one user unit is one pixel and the scene's pixel
  // positions hold as given.
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width + "\" height=\"" +
         height + "\" viewBox=\"0 0 " + width + " " + height +
         "\" font-family=\"sans-serif\" font-size=\"12\" fill=\"" + kInk + "\">\n";
  // The title is escaped like every other text, and the same text is drawn on the picture below.
  out += "<title>" + xml_text(scene.title) + "</title>\n";
  out += std::string("<rect x=\"0\" y=\"0\" width=\"") + width + "\" height=\"" + height + "\" fill=\"" +
         kBackground + "\"/>\n";
  // Only the coordinate across the line is made crisp; the ends stay at the plot's edges.
  for (const AxisMark& mark : scene.value_marks) line(out, plot.left, crisp(mark.position), plot.right, crisp(mark.position), kGrid);
  for (const AxisMark& mark : scene.period_marks) line(out, crisp(mark.position), plot.top, crisp(mark.position), plot.bottom, kGrid);
  if (!scene.curve.empty()) {
    // After M, SVG reads each further coordinate pair as a line to that point, so the points need
    // no other commands.
    out += "<path fill=\"none\" stroke=\"" + std::string(kCurve) + "\" stroke-width=\"1\" d=\"M";
    for (const Point& p : scene.curve) out += number(p.x) + "," + number(p.y) + " ";
    // The curve is not empty, so the text ends with a space after the last point, and the closing
    // quote takes its place.
    out.back() = '"';
    out += "/>\n";
  }
  // The axes come after the grid and the curve, so they are drawn on top of both.
  line(out, crisp(plot.left), plot.top, crisp(plot.left), plot.bottom, kInk);
  line(out, plot.left, crisp(plot.bottom), plot.right, crisp(plot.bottom), kInk);
  // Value labels sit 3 pixels right of the axis and 3 above their grid line.
  for (const AxisMark& mark : scene.value_marks) text(out, plot.left + 3, mark.position - 3, "start", mark.label);
  for (const AxisMark& mark : scene.period_marks) {
    text(out, mark.position, plot.bottom + line_height, "middle", mark.label);
  }
  // The unit is centred under the plot, below the period labels; the title stands 1.2 line heights
  // from the top.
  text(out, (plot.left + plot.right) / 2, plot.bottom + line_height * 2.2, "middle", scene.unit);
  text(out, plot.left, line_height * 1.2, "start", scene.title);
  return out + "</svg>\n";
}

}  // namespace fuli::chart
