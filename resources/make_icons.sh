#!/bin/sh
# Draws the program's icons (64x64 PNG) with ImageMagick. The race icons are numbered as
# the editor refers to them; 104 is also the main window's icon.
set -e
cd "$(dirname "$0")/icons"

badge() { # file background-colour rim-colour, then draw commands
    out=$1 bg=$2 rim=$3
    shift 3
    convert -size 64x64 xc:none -fill "$bg" -stroke "$rim" -strokewidth 3 \
        -draw "roundrectangle 2,2 61,61 12,12" "$@" -strip "PNG32:$out"
}

# 101 species8472: three violet lobes around a bright core
badge 101.png '#2a1036' '#b04cd9' \
    -fill '#c46be6' -stroke '#f0c8ff' -strokewidth 2 \
    -draw "circle 32,18 32,28" -draw "circle 20,40 20,50" -draw "circle 44,40 44,50" \
    -fill '#fff2a8' -stroke none -draw "circle 32,33 32,38"

# 102 borg: a green-lit cube seen from a corner
badge 102.png '#101410' '#3fbf3f' \
    -fill '#1f3a1f' -stroke '#5ef05e' -strokewidth 2 \
    -draw "polygon 32,10 52,21 32,32 12,21" \
    -fill '#173017' -draw "polygon 12,21 32,32 32,55 12,44" \
    -fill '#0f220f' -draw "polygon 52,21 32,32 32,55 52,44"

# 103 cardassian: a bronze shield pointing down
badge 103.png '#2e1e0c' '#d08a2c' \
    -fill '#c07a28' -stroke '#ffd08a' -strokewidth 2 \
    -draw "polygon 12,12 52,12 46,34 32,54 18,34" \
    -fill '#5a3410' -stroke none -draw "polygon 26,18 38,18 32,38"

# 104 federation: a silver delta on a blue disc
badge 104.png '#0c1a40' '#5a8de8' \
    -fill '#2456b8' -stroke '#a8c8ff' -strokewidth 2 -draw "circle 32,32 32,56" \
    -fill '#e8eef8' -stroke '#ffffff' -strokewidth 1 \
    -draw "polygon 32,12 46,50 32,41 18,50"

# 105 klingon: a red three-bladed star
badge 105.png '#240808' '#d83a2a' \
    -fill '#c8281c' -stroke '#ffb09a' -strokewidth 2 \
    -draw "polygon 32,6 38,30 56,50 32,40 8,50 26,30" \
    -fill '#ffd24a' -stroke none -draw "circle 32,34 32,38"

# 106 romulan: a teal bird with spread wings
badge 106.png '#0a2024' '#2ab8a8' \
    -fill '#22a090' -stroke '#a8fff0' -strokewidth 2 \
    -draw "polygon 32,16 38,30 58,22 46,44 32,52 18,44 6,22 26,30" \
    -fill '#e8fff8' -stroke none -draw "circle 32,26 32,29"

# 201 listen: a loudspeaker sending two sound waves to the right (the sounds editor's
# Listen button), dark on a transparent ground so that it reads on any button face
convert -size 64x64 xc:none \
    -fill '#3a4250' -stroke '#1c2028' -strokewidth 2 \
    -draw "polygon 8,24 20,24 34,10 34,54 20,40 8,40" \
    -fill none -stroke '#2a6fd0' -strokewidth 4 \
    -draw "path 'M 41,24 A 10,10 0 0,1 41,40'" \
    -draw "path 'M 46,14 A 20,20 0 0,1 46,50'" \
    -strip PNG32:201.png
