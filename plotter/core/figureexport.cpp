#include "figureexport.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>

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

void appendLayer(std::string &out, const FigurePicture::Layer &layer)
{
    const float width = layer.scale() / float(ReferencePictureSide);
    const BlockList<DrawnSegment> &segments = layer.segments();
    const BlockList<DrawnDot> &dots = layer.dots();
    const std::size_t dotCount = dots.size();
    if (!segments.empty()) {
        out += "<g stroke=\"#000000\" stroke-linecap=\"square\" fill=\"none\" stroke-width=\"";
        appendNumber(out, width);
        out += "\">\n";
        for (const DrawnSegment &s : segments) {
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
            for (std::size_t i = first; i < last; ++i) {
                out += 'M';
                appendNumber(out, dots[i].x);
                out += ' ';
                appendNumber(out, dots[i].y);
                out += 'h';
                appendNumber(out, width);
            }
            out += "\"/>\n";
        }
        out += "</g>\n";
    }
}

}  // namespace

std::string svgDocument(const FigurePicture &picture, int sidePixels)
{
    const float scale = picture.scale();
    std::string out;
    out.reserve(1024 + 64 * picture.segmentCount() + 32 * picture.dotCount());
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    appendInteger(out, sidePixels);
    out += "\" height=\"";
    appendInteger(out, sidePixels);
    out += "\" viewBox=\"0 0 ";
    appendNumber(out, scale);
    out += ' ';
    appendNumber(out, scale);
    out += "\">\n<title>";
    appendText(out, picture.caption);
    out += "</title>\n<desc>";
    appendText(out, picture.description);
    out += "</desc>\n<rect width=\"";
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
