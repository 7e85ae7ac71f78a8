#include "figureexport.h"

#include "viewraster.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>
#include <vector>

namespace zorvane {

namespace {

// Dots in one path element: long enough to keep the file small, short
// enough for viewers that read an attribute at once.
constexpr std::size_t DotsPerPath = 4096;

// The shortest text that reads back as the same float.
void appendNumber(std::string &out, float value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error == std::errc())
        out.append(buffer, end);
    else
        out += '0';  // not reached: no figure coordinate needs 64 digits
}

void appendInteger(std::string &out, long value)
{
    out += std::to_string(value);
}

// Text content: the three characters XML reserves; the description's line
// ends as XML reads them anyway.
void appendText(std::string &out, std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        else
            out += c;
    }
}

// The layer's segments and dots whose numbers the two lists hold (all of
// them where a list is none), in the order they were drawn, width wide.
void appendPrimitives(std::string &out, const FigurePicture::Layer &layer, float width,
                      const std::vector<std::size_t> *segmentNumbers, const std::vector<std::size_t> *dotNumbers)
{
    const BlockList<DrawnSegment> &segments = layer.segments();
    const BlockList<DrawnDot> &dots = layer.dots();
    const std::size_t segmentCount = segmentNumbers ? segmentNumbers->size() : segments.size();
    const std::size_t dotCount = dotNumbers ? dotNumbers->size() : dots.size();
    if (segmentCount > 0) {
        out += "<g stroke=\"#000000\" stroke-linecap=\"square\" fill=\"none\" stroke-width=\"";
        appendNumber(out, width);
        out += "\">\n";
        for (std::size_t n = 0; n < segmentCount; ++n) {
            const DrawnSegment &s = segments[segmentNumbers ? (*segmentNumbers)[n] : n];
            out += "<line x1=\"";
            appendNumber(out, s.x1);
            out += "\" y1=\"";
            appendNumber(out, s.y1);
            out += "\" x2=\"";
            appendNumber(out, s.x2);
            out += "\" y2=\"";
            appendNumber(out, s.y2);
            out += "\"/>\n";
        }
        out += "</g>\n";
    }
    if (dotCount > 0) {
        // Each dot is a square with its top-left corner at the dot, as a
        // pixel is: a stroke one width long, moved down by half its width.
        out += "<g class=\"dots\" stroke=\"#000000\" stroke-linecap=\"butt\" fill=\"none\" stroke-width=\"";
        appendNumber(out, width);
        out += "\" transform=\"translate(0 ";
        appendNumber(out, width / 2);
        out += ")\">\n";
        for (std::size_t first = 0; first < dotCount; first += DotsPerPath) {
            out += "<path d=\"";
            const std::size_t last = std::min(dotCount, first + DotsPerPath);
            for (std::size_t n = first; n < last; ++n) {
                const DrawnDot &dot = dots[dotNumbers ? (*dotNumbers)[n] : n];
                out += 'M';
                appendNumber(out, dot.x);
                out += ' ';
                appendNumber(out, dot.y);
                out += 'h';
                appendNumber(out, width);
            }
            out += "\"/>\n";
        }
        out += "</g>\n";
    }
}

void appendLayer(std::string &out, const FigurePicture::Layer &layer)
{
    appendPrimitives(out, layer, layer.scale() / float(ReferencePictureSide), nullptr, nullptr);
}

// An open <rect element of a square, its attributes as the view box's numbers.
void appendSquare(std::string &out, float left, float top, float side)
{
    out += "<rect x=\"";
    appendNumber(out, left);
    out += "\" y=\"";
    appendNumber(out, top);
    out += "\" width=\"";
    appendNumber(out, side);
    out += "\" height=\"";
    appendNumber(out, side);
    out += '"';
}

void appendHead(std::string &out, const FigurePicture &picture, int sidePixels, const float (&viewBox)[4])
{
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    appendInteger(out, sidePixels);
    out += "\" height=\"";
    appendInteger(out, sidePixels);
    out += "\" viewBox=\"";
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            out += ' ';
        appendNumber(out, viewBox[i]);
    }
    out += "\">\n<title>";
    appendText(out, picture.caption);
    out += "</title>\n<desc>";
    appendText(out, picture.description);
    out += "</desc>\n";
}

}  // namespace

std::string svgDocument(const FigurePicture &picture, int sidePixels)
{
    const float scale = picture.scale();
    std::string out;
    out.reserve(1024 + 64 * picture.segmentCount() + 32 * picture.dotCount());
    appendHead(out, picture, sidePixels, {0, 0, scale, scale});
    out += "<rect width=\"";
    appendNumber(out, scale);
    out += "\" height=\"";
    appendNumber(out, scale);
    out += "\" fill=\"#ffffff\"/>\n";
    for (std::size_t i = 0; i < picture.layerCount(); ++i) {
        const FigurePicture::Layer &layer = picture.layer(i);
        // As on the canvas: a layer without a scale shows nothing, and one
        // drawn under another scale is stretched to the whole square.
        if (!(layer.scale() > 0.0f))
            continue;
        const bool rescaled = layer.scale() != scale;
        if (rescaled) {
            out += "<g transform=\"scale(";
            appendNumber(out, scale / layer.scale());
            out += ")\">\n";
        }
        appendLayer(out, layer);
        if (rescaled)
            out += "</g>\n";
    }
    out += "</svg>\n";
    return out;
}

std::string svgViewDocument(const FigurePicture &picture, const FigureIndex &index, const ZoomView &view,
                            int sidePixels)
{
    const ZoomView shown = clamped(view);
    const ViewBox box = visibleBox(shown);
    const float scale = picture.scale();
    const float left = float(box.left * scale), top = float(box.top * scale);
    const float side = float((box.right - box.left) * scale);
    std::string out;
    appendHead(out, picture, sidePixels, {left, top, side, side});
    // Only what the view shows, cut at its edges; the clip's box is the
    // view box in the picture's units.
    out += "<clipPath id=\"view\">";
    appendSquare(out, left, top, side);
    out += "/></clipPath>\n";
    appendSquare(out, left, top, side);
    out += " fill=\"#ffffff\"/>\n<g clip-path=\"url(#view)\">\n";
    std::vector<std::vector<std::size_t>> segments(index.layerCount()), dots(index.layerCount());
    // A segment whose box meets the view may still pass it by.
    index.forEachSegment(box, [&](std::size_t layer, std::size_t i) {
        const DrawnSegment &s = index.layer(layer).segments()[i];
        const double units = index.layer(layer).scale();
        double x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
        if (clipSegment(x1, y1, x2, y2,
                        ViewBox{box.left * units, box.top * units, box.right * units, box.bottom * units}))
            segments[layer].push_back(i);
    });
    index.forEachDot(box, [&](std::size_t layer, std::size_t i) { dots[layer].push_back(i); });
    for (std::size_t l = 0; l < index.layerCount(); ++l) {
        const FigurePicture::Layer &layer = index.layer(l);
        if (!(layer.scale() > 0.0f) || (segments[l].empty() && dots[l].empty()))
            continue;
        std::sort(segments[l].begin(), segments[l].end());
        std::sort(dots[l].begin(), dots[l].end());
        const bool rescaled = layer.scale() != scale;
        if (rescaled) {
            out += "<g transform=\"scale(";
            appendNumber(out, scale / layer.scale());
            out += ")\">\n";
        }
        // One pixel of the picture at its side, in the layer's units, at every zoom.
        appendPrimitives(out, layer, float((box.right - box.left) * layer.scale() / sidePixels), &segments[l],
                         &dots[l]);
        if (rescaled)
            out += "</g>\n";
    }
    out += "</g>\n</svg>\n";
    return out;
}

std::string fileNameForCaption(std::string_view caption)
{
    std::string name;
    for (const char c : caption) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unsafe = byte < 0x20 || byte == 0x7f
                            || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        name += unsafe ? '_' : c;
    }
    const std::size_t first = name.find_first_not_of(" .");
    if (first == std::string::npos)
        return "Figur";
    const std::size_t last = name.find_last_not_of(" .");
    return name.substr(first, last - first + 1);
}

std::optional<FigureFormat> figureFormatOf(std::string_view path)
{
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    std::string suffix(name.substr(dot + 1));
    for (char &c : suffix)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    if (suffix == "svg")
        return FigureFormat::Svg;
    if (suffix == "png")
        return FigureFormat::Png;
    return std::nullopt;
}

}  // namespace zorvane
