#!/bin/sh
# Makes Cantarell-Bold.woff2 again from Debian's fonts-cantarell (woff2_compress
# from the woff2 package gives the same bytes for the same font).
set -eu
cd "$(dirname "$0")"
cp /usr/share/fonts/opentype/cantarell/Cantarell-Bold.otf .
woff2_compress Cantarell-Bold.otf
rm Cantarell-Bold.otf
