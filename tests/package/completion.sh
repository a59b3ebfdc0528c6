#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# The shells' completion as installed, asked as a user asks it: bash and zsh
# run on a terminal of their own, a line is typed and the shell's own key
# for listing the completions pressed (complete.py). zsh's function must lie
# where zsh looks for it: installed under /usr/local, in site-functions;
# under /usr, in Debian's vendor-completions.
set -u
build=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

command -v zsh >/dev/null || { echo "SKIP: zsh is not installed (./dev installs it)"; exit 77; }
zsh_path=$(zsh -fc 'print -l $fpath')
for prefix in /usr/local /usr; do
  dest=$work/dest${prefix//\//-}
  DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >/dev/null ||
    { echo "FAIL: cmake --install --prefix $prefix"; exit 1; }
  found=$(cd "$dest" && find . -name _colorpalette | sed "s|^\./|/|")
  dir=$(dirname "$found")
  if [ -n "$found" ] && printf '%s\n' "$zsh_path" | grep -qxF "$dir"; then
    echo "ok: installed under $prefix, zsh finds its completion in $dir"
  else
    echo "FAIL: installed under $prefix, the completion lies at '$found', not on zsh's path"
    fail=1
  fi
done
root=$work/dest-usr-local/usr/local
bash_script=$root/share/bash-completion/completions/colorpalette
zsh_dir=$root/share/zsh/site-functions
[ -f "$bash_script" ] || { echo "FAIL: no bash completion at $bash_script"; exit 1; }

# Each line: the words the shell lists, a tab, the line typed.
cases=$(cat <<'CASES'
--nearest	colorpalette --ne
--describe	colorpalette --de
text csv json	colorpalette --describe red --format 
clCrimson	colorpalette --describe clCri
crimson clCrimson	colorpalette --nearest red --nearest cri
--filter --format	colorpalette --f
name red green blue	colorpalette --order 
green	colorpalette --order g
green	colorpalette --order=g
text csv json gpl css	colorpalette --list --format 
text csv json	colorpalette --nearest red --format 
text csv json	colorpalette --confusable deutan --format=
protan deutan tritan achromat protanopia deuteranopia tritanopia achromatopsia	colorpalette --confusable 
achromat achromatopsia	colorpalette --pairs --vision a
--pairs	colorpalette --pa
--scan	colorpalette --sc
--lsp	colorpalette --ls
--fix --fix-template	colorpalette --scan --fi
text json sarif	colorpalette --scan --format 
text csv json	colorpalette --pairs --format 
3 4.5 7	colorpalette --list --min-contrast 
	colorpalette --list --template 
deutan deuteranopia	colorpalette --simulate red --vision d
0.5	colorpalette --confusable deutan --severity 0.5
clCrimson	colorpalette --nearest clCri
clCrimson	colorpalette --nearest=clCr
crimson clCrimson	colorpalette --nearest cri
rebeccapurple	colorpalette --simulate rebe
clDeepPink clDeepSkyBlue deeppink deepskyblue	colorpalette --contrast dee
clWhite clWhitmoke	colorpalette --contrast red --on clWhi
	colorpalette --count 
	colorpalette --filter 
line: colorpalette --nearest crimson	colorpalette --nearest cri
line: colorpalette --order=green	colorpalette --order=g
line: colorpalette --on clWhit	colorpalette --on clWhi
line: colorpalette --contrast deep	colorpalette --contrast dee
CASES
)
export PATH="$root/bin:$PATH" TMPDIR="$work"
python3 "$here/complete.py" bash ". '$bash_script'" <<<"$cases" || fail=1
python3 "$here/complete.py" zsh \
  "fpath=('$zsh_dir' \$fpath); autoload -Uz compinit; compinit -u -d '$work/zcompdump'" \
  <<<"$cases" || fail=1
exit "$fail"
