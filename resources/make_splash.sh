#!/bin/sh
# Draws the splash picture (bitmap resource 101, 338x156 PNG) with ImageMagick: a planet's
# rim under a field of stars, a small delta-winged ship and the program's name. Needs
# ImageMagick and the DejaVu fonts (Debian: imagemagick, fonts-dejavu-core).
set -e
cd "$(dirname "$0")"
mkdir -p bitmaps
font=${SPLASH_FONT:-/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf}
small=${SPLASH_SMALL_FONT:-/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf}

# Stars at fixed places, so that the picture is the same at every run.
stars=""
x=7
y=11
i=0
while [ $i -lt 70 ]; do
    x=$(( (x * 37 + 101) % 338 ))
    y=$(( (y * 53 + 29) % 118 ))
    r=$(( i % 5 == 0 ? 1 : 0 ))
    stars="$stars circle $x,$y $((x + r)),$y"
    i=$((i + 1))
done

convert -size 338x156 gradient:'#02040e'-'#0b1f4a' \
    -fill '#dfe8ff' -stroke none -draw "$stars" \
    -fill none -stroke '#2b4f9a' -strokewidth 7 -draw "circle 255,290 255,122" \
    -fill '#173a7a' -stroke '#8fc0ff' -strokewidth 2 -draw "circle 255,290 255,124" \
    -fill '#22508f' -stroke none -draw "ellipse 225,150 80,10 185,355" \
    -fill '#2d63b0' -draw "ellipse 300,140 38,6 180,360" \
    -fill '#1b447f' -draw "ellipse 190,142 30,5 180,360" \
    -fill '#d8dfea' -stroke '#ffffff' -strokewidth 1 \
    -draw "polygon 262,58 300,70 262,82 270,70" \
    -fill '#8ea2c4' -stroke none -draw "polygon 262,58 276,66 276,74 262,82" \
    -fill '#ffb347' -draw "polygon 262,66 248,70 262,74" \
    -fill '#ffffff' -font "$font" -pointsize 44 -annotate +18+62 'VELKO' \
    -fill '#9ec4ff' -font "$small" -pointsize 13 -annotate +21+84 'Object editor for Corvane II' \
    -fill '#6f88b8' -pointsize 10 -annotate +21+100 'ships - stations - tech trees - sounds' \
    -strip "PNG24:bitmaps/101.png"
echo "Drew bitmaps/101.png"
