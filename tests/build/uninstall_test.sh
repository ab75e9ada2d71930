#!/usr/bin/env bash
# make uninstall undoes only the install made with the same PREFIX and DESTDIR, removes only the
# folders that install created, and refuses, removing nothing and keeping its record, when it
# cannot undo the install whole. Arguments: the source folder, the build folder.
set -uo pipefail
source_dir=$1
build_dir=$2
scratch=$(mktemp -d /tmp/torvex-uninstall-XXXXXX)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
failures=0

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
install_into() {  # PREFIX [DESTDIR]
    DESTDIR=${2:-} cmake --install "$build_dir" --prefix "$1" > /dev/null
}
uninstall_from() {  # PREFIX [DESTDIR]
    make -s -C "$source_dir" BUILD_DIR="$build_dir" PREFIX="$1" DESTDIR="${2:-}" uninstall
}
listing() {
    (cd "$scratch" && find . | sort)
}

# The system: a prefix whose games folder belongs to someone else.
system=$scratch/system
mkdir -p "$system/games"
touch "$system/games/other-game"
stage=$scratch/stage

echo "== a staged install, then one into the system, then make uninstall"
install_into "$system" "$stage"
before_system=$(find "$stage" | sort)
install_into "$system"
uninstall_from "$system" || fail "uninstalling the system install ended with status $?"
[ -d "$system/games" ] && [ -f "$system/games/other-game" ] || fail "the games folder went"
[ ! -e "$system/games/torvex" ] || fail "the installed program is still there"
[ "$(find "$stage" | sort)" = "$before_system" ] || fail "the staged install was touched"

echo "== the staged install, then make uninstall without its DESTDIR"
install_into "$system"
before=$(listing)
if uninstall_from "$system/none"; then fail "an uninstall of a prefix never installed succeeded"; fi
if uninstall_from "$system" "$scratch/elsewhere"; then fail "an unknown DESTDIR succeeded"; fi
[ "$(listing)" = "$before" ] || fail "a refused uninstall removed something"
uninstall_from "$system" || fail "the system install could not be undone"
uninstall_from "$system" "$stage" || fail "the staged install could not be undone"
[ ! -e "$stage" ] || fail "the staging folder that the install created is left: $(find "$stage")"

echo "== a file changed since the install"
install_into "$system"
echo changed >> "$system/share/doc/torvex/copyright"
before=$(listing)
if uninstall_from "$system"; then fail "an uninstall over a changed file succeeded"; fi
[ "$(listing)" = "$before" ] || fail "a refused uninstall removed something"
install_into "$system"
uninstall_from "$system" || fail "the reinstalled files could not be removed"

echo "== an install that the user has no right to remove"
install_into "$system"
before=$(listing)
if [ "$(id -u)" -eq 0 ]; then
    chmod -R a+rX "$scratch" "$build_dir/installs"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
    chmod a-w "$system/games"
    as_user=()
fi
if "${as_user[@]}" make -s -C "$source_dir" BUILD_DIR="$build_dir" PREFIX="$system" uninstall; then
    fail "an uninstall without the rights succeeded"
fi
[ "$(listing)" = "$before" ] || fail "a refused uninstall removed something"
chmod u+w "$system/games"
uninstall_from "$system" || fail "the install could not be undone with the rights"
[ -f "$system/games/other-game" ] && [ ! -e "$system/games/torvex" ] || fail "not as before"

[ "$failures" -eq 0 ] && echo "uninstall sequences: all passed"
exit "$failures"
