// SPDX-License-Identifier: MIT
#include "map/MapSvg.h"

#include <sstream>

#include <pugixml.hpp>

namespace veltra::map {
namespace {

constexpr const char* kInk = "#202020";
constexpr const char* kLaneFill = "#f2f2f2";
constexpr const char* kSwitchInk = "#c00000";
// Names the pattern that AddHatchPattern defines with the id "unscanned"; the two must stay equal
// or hatched rects get no fill.
constexpr const char* kHatch = "url(#unscanned)";

// Grey diagonal lines: what no pass swept, beside the lane's plain "nothing found".
void AddHatchPattern(pugi::xml_node svg) {
    // Inside defs the pattern is never drawn on its own, only where a fill names it.
    pugi::xml_node pattern = svg.append_child("defs").append_child("pattern");
    pattern.append_attribute("id") = "unscanned";
    pattern.append_attribute("width") = "6";
    pattern.append_attribute("height") = "6";
    // userSpaceOnUse measures the 6-unit tile in canvas units rather than in each rect's box.
    // rotate(45) then turns the tile's vertical line into diagonals, so every hatched rect shares
    // one line spacing.
    pattern.append_attribute("patternUnits") = "userSpaceOnUse";
    pattern.append_attribute("patternTransform") = "rotate(45)";
    pugi::xml_node line = pattern.append_child("line");
    line.append_attribute("x1") = "0";
    line.append_attribute("y1") = "0";
    line.append_attribute("x2") = "0";
    line.append_attribute("y2") = "6";
    line.append_attribute("stroke") = "#a0a0a0";
    line.append_attribute("stroke-width") = "2";
}

// Writes six significant digits in the stream's default notation. For example, 500 * 1.6 gives
// "800", 123.4567 gives "123.457", and 1234567 gives "1.23457e+06".
std::string Num(double value) {
    std::ostringstream text;
    text.precision(6);
    text << value;
    return text.str();
}

// Returns the new rect so callers can add a stroke, a class or children to it.
pugi::xml_node AddRect(pugi::xml_node parent, const Rect& rect, const std::string& fill) {
    pugi::xml_node node = parent.append_child("rect");
    node.append_attribute("x") = Num(rect.x).c_str();
    node.append_attribute("y") = Num(rect.y).c_str();
    node.append_attribute("width") = Num(rect.width).c_str();
    node.append_attribute("height") = Num(rect.height).c_str();
    node.append_attribute("fill") = fill.c_str();
    return node;
}

// The anchor ("start", "middle" or "end") decides whether the text begins, centres or ends at x.
void AddText(pugi::xml_node parent, double x, double y, const std::string& text,
             const char* anchor) {
    pugi::xml_node node = parent.append_child("text");
    node.append_attribute("x") = Num(x).c_str();
    node.append_attribute("y") = Num(y).c_str();
    node.append_attribute("text-anchor") = anchor;
    node.text().set(text.c_str());
}

void AddLine(pugi::xml_node parent, double x1, double y1, double x2, double y2, const char* ink) {
    pugi::xml_node node = parent.append_child("line");
    node.append_attribute("x1") = Num(x1).c_str();
    node.append_attribute("y1") = Num(y1).c_str();
    node.append_attribute("x2") = Num(x2).c_str();
    node.append_attribute("y2") = Num(y2).c_str();
    node.append_attribute("stroke") = ink;
}

// The line AddLine appended is the parent's last child, so the dash attribute lands on it. The
// dashes are 4 units drawn and 3 units left blank.
void AddSwitchLine(pugi::xml_node parent, double x, double top, double bottom) {
    AddLine(parent, x, top, x, bottom, kSwitchInk);
    parent.last_child().append_attribute("stroke-dasharray") = "4 3";
}

// Each label ends 6 units left of its lane, since the anchor is "end". Its baseline sits 4 units
// below the lane's middle, so text that rises above its baseline appears near the middle.
void AddLanes(pugi::xml_node svg, const MapScene& scene) {
    for (const PlacedLane& lane : scene.lanes) {
        AddRect(svg, lane.rect, kLaneFill).append_attribute("stroke") = "#d0d0d0";
        AddText(svg, lane.rect.x - 6, lane.rect.y + lane.rect.height / 2 + 4, lane.label, "end");
    }
}

// Ticks hang 4 units below the axis and their labels sit on a baseline 16 units below it. A tick
// with an empty label still gets its mark.
void AddAxis(pugi::xml_node svg, const MapScene& scene) {
    const Rect& plot = scene.plot;
    AddLine(svg, plot.x, scene.axisY, plot.x + plot.width, scene.axisY, kInk);
    for (const PlacedTick& tick : scene.ticks) {
        AddLine(svg, tick.x, scene.axisY, tick.x, scene.axisY + 4, kInk);
        if (!tick.label.empty()) AddText(svg, tick.x, scene.axisY + 16, tick.label, "middle");
    }
    AddText(svg, scene.unitX, scene.axisY + 16, "MHz", "start");  // clear of the first label
    // The dashed switch line runs from the plot's top down to the axis. It is tagged "switch"
    // through last_child, which is that line.
    if (scene.switchX) {
        AddSwitchLine(svg, *scene.switchX, plot.y, scene.axisY);
        svg.last_child().append_attribute("class") = "switch";
    }
}

// Each span is filled with the hatch. Its optional label is centred in the span, and its grey fill
// overrides the dark ink the svg element passes down to its text.
void AddUnscanned(pugi::xml_node svg, const MapScene& scene) {
    for (const PlacedSpan& span : scene.unscanned) {
        AddRect(svg, span.rect, kHatch).append_attribute("class") = "unscanned";
        if (span.label.empty()) continue;
        AddText(svg, span.rect.x + span.rect.width / 2, span.rect.y + span.rect.height / 2 + 4, span.label, "middle");
        // last_child here is the label text AddText just appended, not the span's rect.
        svg.last_child().append_attribute("fill") = "#606060";
    }
}

// Each carrier is a thin-outlined rect in its own colour. Its title child holds the tooltip text.
void AddBars(pugi::xml_node svg, const MapScene& scene) {
    for (const PlacedBar& bar : scene.bars) {
        pugi::xml_node node = AddRect(svg, bar.rect, bar.colour.Hex());
        node.append_attribute("class") = "carrier";
        node.append_attribute("stroke") = kInk;
        node.append_attribute("stroke-width") = "0.5";
        node.append_child("title").text().set(bar.title.c_str());
    }
}

void AddLegend(pugi::xml_node svg, const MapScene& scene) {
    for (const PlacedLegend& entry : scene.legend) {
        const Rect& swatch = entry.swatch;
        // A switch-line mark is a dashed vertical through the swatch's centre, 2 units longer at
        // each end. Any other mark is a rect filled with the hatch or the entry's colour.
        if (entry.mark == LegendMark::SwitchLine) {
            AddSwitchLine(svg, swatch.x + swatch.width / 2, swatch.y - 2, swatch.y + swatch.height + 2);
        } else {
            const std::string fill = entry.mark == LegendMark::Hatch ? kHatch : entry.colour.Hex();
            AddRect(svg, swatch, fill).append_attribute("stroke") = "#a0a0a0";
        }
        // The class goes on whichever mark was just appended, line or rect.
        svg.last_child().append_attribute("class") = "legend";
        // The label starts 4 units right of the swatch, on a baseline at the swatch's bottom.
        AddText(svg, swatch.x + swatch.width + 4, swatch.y + swatch.height, entry.label, "start");
    }
}

}  // namespace

// Children are appended in paint order, and later SVG elements draw over earlier ones. The white
// background comes first, then lanes, hatching, the axis, bars and the legend, so bars cover the
// axis and hatching.
std::string MapSvgText(const MapScene& scene) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node svg = document.append_child("svg");
    svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
    // The shown size is the canvas times kSvgShownScale while the viewBox keeps canvas units. For
    // example, a 500 by 260 canvas is shown at 800 by 416.
    svg.append_attribute("width") = Num(scene.width * kSvgShownScale).c_str();
    svg.append_attribute("height") = Num(scene.height * kSvgShownScale).c_str();
    svg.append_attribute("viewBox") =
        ("0 0 " + Num(scene.width) + " " + Num(scene.height)).c_str();
    svg.append_attribute("font-family") = "sans-serif";
    svg.append_attribute("font-size") = Num(kSvgFontSize).c_str();
    // Text inherits this fill unless it sets its own.
    svg.append_attribute("fill") = kInk;
    AddHatchPattern(svg);
    AddRect(svg, {0, 0, scene.width, scene.height}, "#ffffff");
    AddText(svg, kMapMargin, scene.titleBaseline, scene.title, "start");
    // last_child is the title text just added, so only the title is bold.
    svg.last_child().append_attribute("font-weight") = "bold";
    if (!scene.subtitle.empty()) AddText(svg, kMapMargin, scene.subtitleBaseline, scene.subtitle, "start");
    AddLanes(svg, scene);
    AddUnscanned(svg, scene);
    AddAxis(svg, scene);
    AddBars(svg, scene);
    AddLegend(svg, scene);
    std::ostringstream text;
    // Saves with two-space indentation as UTF-8; the declaration node added first becomes the XML
    // prolog.
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

}  // namespace veltra::map
