#include "standardstreams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tools {

bool standardOutputComplete(std::string_view tool)
{
    // Buffered output meets a full disk or a closed descriptor when it is
    // flushed, possibly long before the end; the stream's error flag keeps it.
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && !std::ferror(stdout))
        return true;
    std::fprintf(stderr, "%.*s: writing standard output failed%s%s\n", int(tool.size()), tool.data(),
                 flushed ? "" : ": ", flushed ? "" : std::strerror(error));
    return false;
}

}  // namespace tools
