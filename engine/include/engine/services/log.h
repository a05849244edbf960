#pragma once
// The printf-style log. Each call is one line. The desktop build writes to
// standard error; the harness prints "<time>\tlog\t<line>" on standard output.
// Engine diagnostics go through warn() ("<time>\twarn\t<line>").

#include <functional>
#include <string>
#include <string_view>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

enum class LogKind { Log, Warn, Box, Scene, Sound, Ad };
/// The field that names a kind in printed lines: "log", "warn", "box", "scene", "sound", "ad".
const char* logKindName(LogKind kind);

/// Where lines go; null restores the default (standard error, "<kind>\t<line>"
/// except plain log lines). The sink may be called from any thread that logs,
/// one line at a time.
void setLogSink(std::function<void(LogKind, const std::string&)> sink);
/// Sends one line of `kind` to the sink (the harness's trace lines use it).
/// Trace kinds (Scene, Sound, Ad) are dropped while tracing is off.
void emitLine(LogKind kind, const std::string& line);
/// Trace lines (scene, sound, ad) are only emitted while tracing is on.
void setTracing(bool on);
bool isTracing();

/// `text` with each control byte (below 0x20, and 0x7f) written as "\xNN":
/// what came from outside (a script line, a stored key) then prints on one
/// line of its own, and shows the bytes it holds.
std::string escapeControlBytes(std::string_view text);

}  // namespace engine
