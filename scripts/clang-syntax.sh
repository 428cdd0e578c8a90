#!/bin/sh
# Parses every translation unit of a built tree with clang (-fsyntax-only), so that code only
# g++ accepts fails here too. It reads the build's compile commands and needs the files the
# build generates (moc sources and headers), so it runs after a build.
#   scripts/clang-syntax.sh <build dir>
# The precompiled header of a g++ build is unreadable for clang: its text is included instead.
set -eu
dir=$(cd "$1" && pwd)
jobs=${JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pch=$(find "$dir" -name cmake_pch.hxx -path '*CMakeFiles*' | head -n 1)
if [ -n "$pch" ]; then
    cp "$pch" "$work/pch.hxx"
fi
count=$(grep -c '"command":' "$dir/compile_commands.json")
echo "clang -fsyntax-only over $count translation units"
# JSON strings to shell commands (\\ and \" unescaped), then g++'s compile into clang's parse.
sed -n 's/^ *"command": "\(.*\)",$/\1/p' "$dir/compile_commands.json" |
    sed -e 's/\\\\/\x01/g' -e 's/\\"/"/g' -e 's/\x01/\\/g' \
        -e 's/^[^ ]* /clang++ -fsyntax-only -w /' -e 's/ -o [^ ]*//' -e 's/ -c / /' \
        -e 's/ -fsanitize=[^ ]*//g' -e 's/ -O[0-9s]//g' -e 's/ -g[0-9]*//g' \
        -e "s| -include [^ ]*cmake_pch\.hxx| -include $work/pch.hxx|" >"$work/commands"
cd "$dir"
if ! xargs -d '\n' -P "$jobs" -I{} sh -c '{}' <"$work/commands"; then
    echo "clang refused translation units (its errors above name them)" >&2
    exit 1
fi
echo "clang parsed all $count translation units"
