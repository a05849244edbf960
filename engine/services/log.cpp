#include "engine/services/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    // Recursive because emitLine() holds it while the sink runs: a sink that logs comes back here
    // on the same thread.
    std::recursive_mutex mutex;
    std::function<void(LogKind, const std::string&)> sink;
    // Atomic because emitLine() reads it before taking the mutex.
    std::atomic<bool> tracing{false};
};

LogState& logState() {
    static LogState state;
    return state;
}

bool isTraceKind(LogKind kind) {
    return kind == LogKind::Scene || kind == LogKind::Sound || kind == LogKind::Ad;
}

void writeToStandardError(LogKind kind, const std::string& line) {
    if (kind == LogKind::Log)
        std::fprintf(stderr, "%s\n", line.c_str());
    else
        std::fprintf(stderr, "%s\t%s\n", logKindName(kind), line.c_str());
}

std::string formatLine(const char* format, std::va_list args) {
    // The first vsnprintf() uses up the list it is given, so it measures with a copy and leaves
    // `args` for the second pass.
    std::va_list copy;
    va_copy(copy, args);
    char small[256];
    const int needed = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (needed < 0) return format;
    // `needed` leaves out the NUL: 255 characters still fit in `small`, 256 go to a 257-byte
    // buffer.
    if (static_cast<std::size_t>(needed) < sizeof small)
        return std::string(small, static_cast<std::size_t>(needed));
    std::vector<char> big(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(big.data(), big.size(), format, args);
    return std::string(big.data(), static_cast<std::size_t>(needed));
}

}  // namespace

const char* logKindName(LogKind kind) {
    switch (kind) {
        case LogKind::Log:
            return "log";
        case LogKind::Warn:
            return "warn";
        case LogKind::Box:
            return "box";
        case LogKind::Scene:
            return "scene";
        case LogKind::Sound:
            return "sound";
        case LogKind::Ad:
            return "ad";
    }
    return "log";
}

// An empty function brings back the stderr output.
void setLogSink(std::function<void(LogKind, const std::string&)> sink) {
    LogState& state = logState();
    std::lock_guard lock(state.mutex);
    state.sink = std::move(sink);
}

void emitLine(LogKind kind, const std::string& line) {
    LogState& state = logState();
    if (isTraceKind(kind) && !state.tracing) return;
    std::lock_guard lock(state.mutex);
    if (state.sink)
        state.sink(kind, line);
    else
        writeToStandardError(kind, line);
}

void setTracing(bool on) {
    logState().tracing = on;
}

bool isTracing() {
    return logState().tracing;
}

void log(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string line = formatLine(format, args);
    va_end(args);
    emitLine(LogKind::Log, line);
}

void warn(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string line = formatLine(format, args);
    va_end(args);
    emitLine(LogKind::Warn, line);
}

std::string escapeControlBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace engine
