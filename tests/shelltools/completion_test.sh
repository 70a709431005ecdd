#!/bin/bash
# The bash completion as a shell user meets it: what it offers after each kind of word.
# usage: completion_test.sh COMPLETION-SCRIPT
set -u
source /usr/share/bash-completion/bash_completion
source "$1"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
touch a.cfg b.ini v.m2v h.h264 a.mp2 out.mpg notes.txt lib.so

offered() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _mp2mconfig 2>/dev/null
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

failed=0
expect() {
    local name=$1 wanted=$2
    shift 2
    local got
    got=$(offered "$@")
    if [[ "$got" != "$wanted" ]]; then
        echo "FAIL $name: offered '$got', wanted '$wanted'"
        failed=1
    else
        echo "ok   $name"
    fi
}

expect "commands" "args check conform convert edit help info mux probe show " mp2mconfig ""
expect "commands after --json" "args check conform convert edit help info mux probe show " \
    mp2mconfig --json ""
expect "commands after --module PATH" "args check conform convert edit help info mux probe show " \
    mp2mconfig --module x.so ""
expect "show takes settings and MPEG files" "a.cfg a.mp2 b.ini out.mpg " mp2mconfig show ""
expect "probe takes MPEG files and elementary streams" "a.mp2 h.h264 out.mpg v.m2v " \
    mp2mconfig probe ""
expect "convert writes settings files only" "a.cfg b.ini " mp2mconfig convert a.mp2 ""
expect "mux inputs are elementary streams" "a.mp2 h.h264 v.m2v " mp2mconfig mux a.cfg -o x.mpg ""
expect "mux output" "a.mp2 out.mpg " mp2mconfig mux a.cfg -o ""
expect "muxer names" "ffmpeg mplex " mp2mconfig args a.cfg --muxer ""
expect "edit type option" "--type " mp2mconfig edit a.cfg --t
expect "mux muxer option" "--muxer " mp2mconfig mux --mu
expect "convert refuses --json" " " mp2mconfig convert a.cfg --j
expect "edit refuses --json" " " mp2mconfig edit --j
expect "show takes --json" "--json " mp2mconfig show --j
# --type N stands in for the settings, so the next word is what follows them.
expect "convert --type writes settings files only" "a.cfg b.ini " mp2mconfig convert --type 4 ""
expect "convert --type=N too" "a.cfg b.ini " mp2mconfig convert --type=4 ""
expect "args --type takes inputs" "a.mp2 h.h264 v.m2v " mp2mconfig args --type 4 ""
expect "edit keeps its file with --type" "a.cfg b.ini " mp2mconfig edit --type 4 ""
# A command that has all its operands is offered nothing more.
expect "check takes one file" " " mp2mconfig check a.cfg ""
expect "convert takes two" " " mp2mconfig convert a.mp2 a.cfg ""
expect "convert --type takes one" " " mp2mconfig convert --type 4 a.cfg ""
expect "help takes one command" " " mp2mconfig help show ""
expect "help names commands" "mux " mp2mconfig help mu
expect "module library" "lib.so " mp2mconfig --module ""
exit $failed
