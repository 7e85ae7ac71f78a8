#!/bin/sh
# Checks one built Debian package:
#   package-test.sh lintian  PACKAGE.deb           no error and no warning
#   package-test.sh desktop  PACKAGE.deb           installed desktop entry and
#                                                  AppStream data validate, and
#                                                  name what the package installs
#   package-test.sh runs     PACKAGE.deb TITLE     the installed program starts
#                                                  under Xvfb from a scratch root
# TITLE is an extended regular expression for the window's caption, which
# must be exactly the program's own.
set -eu
check=$1
deb=$2
package=$(dpkg-deb --field "$deb" Package)
root=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; rm -rf "$root"' EXIT
fail() {
    echo "$package: $*" >&2
    exit 1
}

case $check in
lintian)
    lintian --fail-on error,warning --display-level ">=warning" "$deb"
    ;;

desktop)
    dpkg-deb -x "$deb" "$root"
    entry=$(ls "$root"/usr/share/applications/*.desktop)
    metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
    # Its hints count too: two main categories list the program twice in some menus.
    said=$(desktop-file-validate "$entry")
    [ -z "$said" ] || fail "desktop-file-validate: $said"
    appstreamcli validate --pedantic --no-net "$metainfo"
    id=$(basename "$entry" .desktop)
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $id.desktop"
    key() { sed -n "s/^$1=//p" "$entry"; }
    [ -x "$root/usr/bin/$(key Exec)" ] || fail "Exec=$(key Exec) is not installed"
    [ "$(key Icon)" = "$id" ] || fail "the icon is not named after the application id $id"
    for icon in scalable/apps/$id.svg 16x16/apps/$id.png 24x24/apps/$id.png 32x32/apps/$id.png \
        48x48/apps/$id.png 64x64/apps/$id.png 128x128/apps/$id.png 256x256/apps/$id.png; do
        [ -s "$root/usr/share/icons/hicolor/$icon" ] || fail "no icon $icon"
    done
    for size in 16 24 32 48 64 128 256; do
        [ "$(identify -format %wx%h "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png")" = "${size}x$size" ] ||
            fail "the ${size}x$size icon has another size"
    done
    for page in man1 de/man1; do
        [ -s "$root/usr/share/man/$page/$package.1.gz" ] || fail "no manual page $page/$package.1.gz"
    done
    echo "$package: desktop entry, AppStream data, icons and manual pages in place"
    ;;

runs)
    title=$3
    dpkg-deb -x "$deb" "$root"
    entry=$(ls "$root"/usr/share/applications/*.desktop)
    # Qt's own options on the way, as a user might give them.
    QT_QPA_PLATFORM= "$root/usr/bin/$package" -platform xcb -style Fusion &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -n 1)
    [ -n "$window" ] || fail "no window titled /$title/"
    caption=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
    printf '%s\n' "$caption" | grep -Eqx "$title" || fail "the window's caption is \"$caption\""
    # Docks find the desktop entry, and with it the icon, by the window class.
    class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\(.*\)", "\(.*\)"$/\2/p')
    wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
    [ "$class" = "$wanted" ] || fail "window class \"$class\", the desktop entry expects \"$wanted\""
    xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (' || fail "the window has no icon"
    kill -0 "$pid" || fail "the program has ended"
    echo "$package: runs from $root, window \"$caption\" of class $class"
    ;;

*)
    echo "usage: package-test.sh lintian|desktop|runs PACKAGE.deb [TITLE]" >&2
    exit 2
    ;;
esac
