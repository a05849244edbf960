#!/usr/bin/env bash
# The demo program as a process: bad options exit 2 with a usage message, a
# script on standard input runs to its end, `quit` and the game's end exit 0,
# and the window comes up and draws under a virtual display (Xvfb). The sound
# library (and the codecs it links) loads into the window's run alone.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$program" --headless --window nope 2>"$work/err" >/dev/null
[[ $? -eq 2 ]] || fail "a bad --window should exit 2"
grep -q '^usage:' "$work/err" || fail "no usage message"

"$program" --frobnicate 2>/dev/null >/dev/null
[[ $? -eq 2 ]] || fail "an unknown option should exit 2"

out=$(printf 'wait 0.5\nnonsense\nsync\nkey back\nsync\n' |
      "$program" --headless --data-dir "$work/data" --assets "$work/none" --seed 1)
[[ $? -eq 0 ]] || fail "a scripted run should exit 0"
grep -qx $'0.500\terror\tnonsense' <<<"$out" || fail "no error line: $out"
grep -qx $'0.500\tsync' <<<"$out" || fail "no sync line: $out"
[[ $(grep -c $'\tsync$' <<<"$out") -eq 1 ]] || fail "commands ran after the game ended: $out"
[[ -f "$work/data/settings.txt" ]] || fail "the store was not written in --data-dir"

# The loader's own account of what it opened: a headless run plays no sound
# and opens no window, so it loads none of SDL.
printf 'wait 0.5\nsync\n' | LD_DEBUG=libs "$program" --headless --data-dir "$work/data" --assets "$work/none" \
  --seed 1 2>"$work/loaded" >/dev/null
grep -q 'calling init: .*libEGL' "$work/loaded" || fail "LD_DEBUG=libs said nothing of the libraries"
! grep -q 'libSDL2_mixer' "$work/loaded" || fail "the headless run loaded the sound library"
! grep -q 'libSDL2-2.0' "$work/loaded" || fail "the headless run loaded SDL"

# No display and no --headless: a clear hint, and a non-zero exit.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" --data-dir "$work/data" 2>"$work/err" >/dev/null
[[ $? -ne 0 ]] || fail "a run without a display should fail"
grep -q -- '--headless' "$work/err" || fail "the message should point to --headless"

# A display that names no X server, or a driver asked for that draws nowhere:
# no window-less game, one line saying so, a non-zero exit.
for driver in "" offscreen dummy; do
  timeout 60 env -u WAYLAND_DISPLAY DISPLAY=:99999 SDL_VIDEODRIVER="$driver" SDL_AUDIODRIVER=dummy \
    "$program" --data-dir "$work/data" --quit-after-first-frame 2>"$work/err" >"$work/out"
  code=$?
  [[ $code -ne 0 && $code -ne 124 ]] || fail "DISPLAY=:99999 SDL_VIDEODRIVER='$driver' should fail at once (exit $code)"
  grep -qF 'no display could be opened (DISPLAY=:99999, WAYLAND_DISPLAY not set)' "$work/err" ||
    fail "DISPLAY=:99999 SDL_VIDEODRIVER='$driver': no message naming the display: $(cat "$work/err")"
  [[ ! -s $work/out ]] || fail "DISPLAY=:99999 SDL_VIDEODRIVER='$driver' drew a frame: $(cat "$work/out")"
done

# The window on a virtual display of its own (Xvfb picks a free number and tells it).
command -v Xvfb >/dev/null || fail "Xvfb is missing (scripts/test installs the xvfb package)"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
out=$(timeout 60 env -u WAYLAND_DISPLAY DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy LD_DEBUG=libs \
      LD_DEBUG_OUTPUT="$work/window-loaded" "$program" --data-dir "$work/data" --quit-after-first-frame 2>"$work/err")
[[ $? -eq 0 ]] || fail "the window run should exit 0: $(cat "$work/err")"
[[ $out == "first frame" ]] || fail "the window printed '$out', not 'first frame'"
cat "$work"/window-loaded.* | grep -q 'calling init: .*libSDL2_mixer' || fail "the window did not open its sound library"
cat "$work"/window-loaded.* | grep -q 'calling init: .*libSDL2-2.0' || fail "the window did not open SDL"
echo "ok"
