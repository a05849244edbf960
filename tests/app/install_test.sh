#!/usr/bin/env bash
# `cmake --install` under a prefix of the test's own, without root: the game,
# its pack, its icon and its menu entry where the desktop looks for them, and
# the installed program playing from there on the installed pack (headless),
# also once the whole prefix has been moved elsewhere.
set -u
cmake=$1 build=$2 pack=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "install failed: $(cat "$work/install.log")"

program=$prefix/bin/casolara
[[ -x $program ]] || fail "no program in $prefix/bin"
diff -rq "$pack" "$prefix/share/casolara/assets" >/dev/null || fail "the installed pack differs from the built one"
if [[ -f $pack/casolara-icon.png ]]; then
  cmp -s "$pack/casolara-icon.png" "$prefix/share/icons/hicolor/256x256/apps/casolara.png" ||
    fail "the icon is not the pack's casolara-icon.png"
fi
entry=$prefix/share/applications/casolara.desktop
[[ -f $entry ]] || fail "no menu entry in share/applications"
for line in '[Desktop Entry]' 'Type=Application' 'Name=Casolara' "Exec=\"$program\"" "TryExec=$program" \
            'Icon=casolara' 'Categories=Game;'; do
  grep -qxF -- "$line" "$entry" || fail "the menu entry has no line '$line': $(cat "$entry")"
done

[[ $("$program" --version) =~ ^Casolara\ [0-9]+\.[0-9]+ ]] || fail "--version printed '$("$program" --version)'"

# The installed program reads the installed pack: a picture taken out of it is
# missing, though the built pack still has it.
rm "$prefix/share/casolara/assets/MS_Bg.png"
plays_from_its_pack() {
  local out
  out=$(printf 'wait 1\nstate\n' | env -u DISPLAY -u WAYLAND_DISPLAY "$1" --headless --data-dir "$work/data" \
        --seed 1 --epoch 0 2>&1) || fail "$1 failed: $out"
  grep -qx $'1.000\tstate\tscreen\tMain_Screen' <<<"$out" || fail "$1 did not reach the main screen: $out"
  [[ $(grep -c $'\twarn\t' <<<"$out") -eq 1 ]] && grep -qx $'0.000\twarn\tmissing asset MS_Bg.png' <<<"$out" ||
    fail "$1 did not read the installed pack: $(grep $'\twarn\t' <<<"$out")"
}
plays_from_its_pack "$program"
mv "$prefix" "$work/moved"
plays_from_its_pack "$work/moved/bin/casolara"
echo ok
