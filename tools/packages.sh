# Debian packages the build, the tests and the program need.
BUILD_PACKAGES="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev"
WINDOW_PACKAGES="qt6-base-dev libgl-dev fonts-cantarell"
# tools/package: debian/control's Build-Depends, and dpkg-buildpackage with debhelper.
PACKAGE_PACKAGES="$BUILD_PACKAGES $WINDOW_PACKAGES libgmp-dev libx11-dev locales dpkg-dev debhelper"
# The packages rebuilt to the same bytes (tests/package/Rebuild*.sh): the rebuild's clock, the report of a difference, the locales' sources.
REBUILD_TEST_PACKAGES="faketime diffoscope-minimal locales"
# tools/test's package checks: hardening-check, the rebuild's, autopkgtest, its test's clipboard.
PACKAGE_TEST_PACKAGES="devscripts $REBUILD_TEST_PACKAGES autopkgtest xclip"
# The screen reader test: Orca speaking through speech-dispatcher's espeak-ng,
# on the accessibility bus.
SCREEN_READER_PACKAGES="orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng at-spi2-core"
# tools/test: everything above, and python3 and node for the documents' checks (tests/docs).
TEST_PACKAGES="$BUILD_PACKAGES $WINDOW_PACKAGES $PACKAGE_PACKAGES $PACKAGE_TEST_PACKAGES xvfb xauth xdotool x11-utils openbox imagemagick libx11-dev clang libclang-rt-14-dev locales valgrind dpkg-dev file lintian desktop-file-utils appstream groff-base weston libweston-10-dev xwayland qt6-wayland xclip bc mutter kwin-x11 kwin-wayland kwin-style-breeze xfwm4 wmctrl dbus-daemon dbus-bin $SCREEN_READER_PACKAGES python3 nodejs"
# Installed without their recommends, which here are large and unneeded (KWin's
# bring the whole Plasma desktop, over 600 MB; diffoscope's are hundreds of
# packages for formats that no .deb of this project holds; Emscripten's NumPy
# and npm's git and test framework are not used; Orca's and
# speech-dispatcher's bring sound servers and more voices; the browsers' are
# codecs, GStreamer's plugins and desktop integration, which the page never
# uses).
LEAN_PACKAGES="mutter kwin-x11 kwin-wayland kwin-style-breeze xfwm4 $PACKAGE_TEST_PACKAGES emscripten npm $SCREEN_READER_PACKAGES firefox-esr webkit2gtk-driver"
# tools/run: only what building and opening the program needs (the compiler,
# CMake, Ninja, Qt, the font; xdpyinfo to tell a display that cannot open).
RUN_PACKAGES="cmake ninja-build g++ $WINDOW_PACKAGES x11-utils"
# tools/package-windows: MinGW-w64 (the Windows build's tests build GoogleTest
# from its Debian sources), wixl and msiinfo for the MSI, zip, the changelog's reader.
WINDOWS_PACKAGE_PACKAGES="cmake ninja-build g++-mingw-w64-x86-64-posix googletest wixl msitools zip dpkg-dev"
# The Windows program's tests: Wine with the fonts the window is drawn in, an X server, unzip.
WINDOWS_TEST_PACKAGES="$WINDOWS_PACKAGE_PACKAGES wine wine64 fonts-wine xvfb xauth unzip"
# tools/package-web: Debian's Emscripten (it brings node, clang and binaryen), zip, the changelog's reader.
WEB_PACKAGE_PACKAGES="cmake ninja-build emscripten zip dpkg-dev"
# The page with a screen reader: Orca as for the program, the browsers'
# windows under Xvfb and openbox, driven by xdotool, the page served by
# python's http.server.
WEB_SCREEN_READER_PACKAGES="$SCREEN_READER_PACKAGES openbox xdotool dbus-daemon dbus-bin python3"
# The page's tests: headless Chromium and Firefox ESR, driven by puppeteer-core
# from npm; WebKitGTK's WebKitWebDriver with its MiniBrowser, driven by
# selenium-webdriver, under Xvfb and in an Italian locale made by localedef
# (locales' sources); unzip; GoogleTest's sources, built for wasm32 for the
# tests under node; fontTools (with brotli for the woff2) for the check of the
# bundled face's metrics. npm itself is Debian's where node has none of its
# own (install_npm).
WEB_TEST_PACKAGES="$WEB_PACKAGE_PACKAGES chromium firefox-esr webkit2gtk-driver xvfb xauth locales unzip googletest python3-fonttools python3-brotli $WEB_SCREEN_READER_PACKAGES"
# tools/test-cross: the cross compilers (with their C and C++ libraries), qemu-user, localedef's sources; this machine's Qt tools for the window, an X server and the clients that drive it; Windows' build, packages and Wine.
CROSS_PACKAGES="$BUILD_PACKAGES $WINDOW_PACKAGES g++-aarch64-linux-gnu g++-arm-linux-gnueabi g++-arm-linux-gnueabihf g++-i686-linux-gnu g++-mips64el-linux-gnuabi64 g++-mipsel-linux-gnu g++-powerpc64le-linux-gnu g++-s390x-linux-gnu qemu-user locales xvfb xauth xdotool xclip imagemagick $WINDOWS_TEST_PACKAGES"

# The packages of the arguments that are not installed.
missing_packages() {
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            printf ' %s' "$package"
    done
}

install_missing() {
    missing=$(missing_packages "$@")
    if [ -n "$missing" ]; then
        echo "Installing:$missing"
        apt-get update -qq
        lean= rest=
        for package in $missing; do
            case " $LEAN_PACKAGES " in
            *" $package "*) lean="$lean $package" ;;
            *) rest="$rest $package" ;;
            esac
        done
        [ -z "$rest" ] || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $rest >/dev/null
        [ -z "$lean" ] || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $lean >/dev/null
    fi
}

# The same for the commands a user runs: through sudo when not root, and only
# when something is missing, so that nobody is asked for a password needlessly.
install_missing_as_root() {
    [ -n "$(missing_packages "$@")" ] || return 0
    if [ "$(id -u)" -eq 0 ]; then
        install_missing "$@"
    else
        sudo sh -c ". tools/packages.sh && install_missing $*"
    fi
}

# npm: Debian's package, unless the installed node brings its own (as other
# builds of node do, which conflict with Debian's npm).
install_npm() {
    command -v npm >/dev/null || install_missing npm
}
