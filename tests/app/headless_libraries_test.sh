#!/usr/bin/env bash
# The game headless, with its pack, up to its first frame drawn and a
# screenshot of it: the loader's own account (LD_DEBUG=libs) shows none of
# SDL, its picture and font libraries or its sound library loaded; the
# pictures are read with libpng, and nothing before the first frame needs
# SDL. A label or a screenshot later may open them.
set -u
program=$1
pack=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

printf 'wait 0.0167\nsync\nquit\n' |
  LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/loaded" "$program" --headless --assets "$pack" \
    --data-dir "$work/data" --seed 1 --draw-every-frame >"$work/out" 2>"$work/err"
[[ $? -eq 0 ]] || fail "the headless run should exit 0: $(cat "$work/err")"
grep -q $'\tsync$' "$work/out" || fail "the run never reached its sync: $(cat "$work/out")"
grep -q 'warn' "$work/out" && fail "the first frame warned: $(grep warn "$work/out")"
loaded=$(cat "$work"/loaded.*)
grep -q 'calling init: .*libEGL' <<<"$loaded" || fail "LD_DEBUG=libs said nothing of the libraries"
grep -q 'calling init: .*libpng16' <<<"$loaded" || fail "the pictures were not read with libpng"
for library in libSDL2-2.0 libSDL2_image libSDL2_ttf libSDL2_mixer libfreetype libX11.so libpulse; do
  ! grep -q "calling init: .*$library" <<<"$loaded" || fail "the headless start loaded $library"
done

# A screenshot needs SDL_image's PNG writer: it opens it then, and the picture is written.
printf 'wait 0.0167\nscreenshot %s\nsync\nquit\n' "$work/first.png" |
  "$program" --headless --assets "$pack" --data-dir "$work/data" --seed 1 >"$work/out" 2>"$work/err"
[[ $? -eq 0 && -s $work/first.png ]] || fail "the screenshot was not written: $(cat "$work/err")"
echo "ok"
