// Runs a fuzz target on the inputs kept in the tree, without libFuzzer, so
// that every build replays its seeds and regressions as an ordinary test.
// Each argument is a file, or a folder whose files run in the order of their
// names. A broken property aborts the run; the input it broke on is the
// last one named on standard output.
//
// With --dictionary FILE, checks instead that libFuzzer can read the
// target's dictionary, which otherwise only the Fuzz build would find out.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> contentsOf(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A dictionary line as libFuzzer reads it: blank, a comment, or an optional
// name and "=" before a quoted word of printable ASCII whose only escapes are
// \\, \" and \xNN (UTF-8 is written byte by byte as \xNN).
bool readableWord(std::string_view line)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!line.empty() && blank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && blank(line.back()))
        line.remove_suffix(1);
    if (line.empty() || line.front() == '#')
        return true;
    const std::size_t quote = line.find('"');
    if (quote == std::string_view::npos || line.size() < quote + 2 || line.back() != '"')
        return false;
    const std::string_view name = line.substr(0, quote);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!word && !(c == '=' && i + 1 == name.size()))
            return false;
    }
    const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    const std::string_view word = line.substr(quote + 1, line.size() - quote - 2);
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (c == '\\') {
            if (i + 1 < word.size() && (word[i + 1] == '\\' || word[i + 1] == '"'))
                ++i;
            else if (i + 3 < word.size() && word[i + 1] == 'x' && hex(word[i + 2]) && hex(word[i + 3]))
                i += 3;
            else
                return false;
        } else if (c == '"' || c < 0x20 || c > 0x7e) {
            return false;
        }
    }
    return true;
}

int checkDictionary(const char *path)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "replay: no dictionary %s\n", path);
        return 2;
    }
    std::string line;
    int number = 0, words = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!readableWord(line)) {
            std::fprintf(stderr, "%s:%d: not a word libFuzzer reads: %s\n", path, number, line.c_str());
            return 1;
        }
        words += !line.empty() && line.find('"') != std::string::npos && line.front() != '#';
    }
    if (words == 0) {
        std::fprintf(stderr, "%s: no words\n", path);
        return 1;
    }
    std::printf("%s: %d words, each readable\n", path, words);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::string_view(argv[1]) == "--dictionary")
        return checkDictionary(argv[2]);
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path given = argv[i];
        if (fs::is_directory(given)) {
            std::vector<fs::path> files;
            for (const fs::directory_entry &entry : fs::directory_iterator(given))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else if (fs::is_regular_file(given)) {
            inputs.push_back(given);
        } else {
            std::fprintf(stderr, "replay: no file or folder %s\n", given.c_str());
            return 2;
        }
    }
    // A folder named by mistake, or emptied, must not pass as replayed.
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: %s FILE|FOLDER... (at least one input)\n", argv[0]);
        return 2;
    }
    for (const fs::path &input : inputs) {
        std::printf("%s\n", input.c_str());
        std::fflush(stdout);
        std::vector<std::uint8_t> data = contentsOf(input);
        // A pointer that may be read as no bytes, as libFuzzer passes it.
        const std::uint8_t none = 0;
        LLVMFuzzerTestOneInput(data.empty() ? &none : data.data(), data.size());
    }
    std::printf("%zu inputs replayed, every property held\n", inputs.size());
    return 0;
}
