#!/usr/bin/env bash
# Draws every picture of the workbench into data/img (run from anywhere; the
# results are committed, so a build never needs these tools).
#
# Sources, all freely licensed Debian packages: the Tango icon theme
# (tango-icon-theme, public domain), the famfamfam flag set
# (famfamfam-flag-png) and the DejaVu fonts (fonts-dejavu-core). Tools:
# ImageMagick's convert and rsvg-convert (librsvg2-bin).
#
# Picture pairs: <base>1.png is the normal picture, <base>2.png the
# highlighted one (brighter, with a gold ring), as the style sheets show
# them under the pointer.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/data/img"
tango=/usr/share/icons/Tango/scalable
flags=/usr/share/flags/countries/16x11
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for tool in convert rsvg-convert; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool (scripts/install-deps.sh)" >&2; exit 1; }
done
[ -d "$tango" ] || { echo "missing tango-icon-theme" >&2; exit 1; }
[ -d "$flags" ] || { echo "missing famfamfam-flag-png" >&2; exit 1; }

mkdir -p "$out/flags"
SANS=DejaVu-Sans-Bold
MONO=DejaVu-Sans-Mono-Bold
SERIF=DejaVu-Serif-Bold
GOLD='#ffc21a'
NAVY='#0b1f4b'

# svg <tango path without .svg> <size> <out>
svg() { rsvg-convert -w "$2" -h "$2" "$tango/$1.svg" -o "$3"; }

# Makes the picture metadata-free, so a rerun gives the same bytes.
finish() { convert "$1" -strip -depth 8 -define png:exclude-chunks=date,time "$2"; }

# base <out> <w> <h> <top colour> <bottom colour> <radius>: a rounded,
# glossy gradient plate.
plate() {
  local o=$1 w=$2 h=$3 c1=$4 c2=$5 r=$6
  convert -size "${w}x${h}" gradient:"$c1"-"$c2" \
    \( -size "${w}x${h}" xc:none -fill 'rgba(255,255,255,0.18)' \
       -draw "roundrectangle 3,3 $((w - 4)),$((h / 2)) $r,$r" \) -compose over -composite \
    \( -size "${w}x${h}" xc:none -fill white -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) $r,$r" \) \
    -alpha set -compose DstIn -composite \
    -fill none -stroke 'rgba(0,0,0,0.35)' -strokewidth 1 \
    -draw "roundrectangle 0.5,0.5 $((w - 1)).5,$((h - 1)).5 $r,$r" "$o"
}

# ring <file> <w> <h> <radius> [scale]: the gold ring of a highlighted picture.
ring() {
  local f=$1 w=$2 h=$3 r=$4 k=${5:-1}
  convert "$f" -fill none -stroke "$GOLD" -strokewidth $((4 * k)) \
    -draw "roundrectangle $((2 * k)),$((2 * k)) $((w - 3 * k)),$((h - 3 * k)) $r,$r" "$f"
}

# tile_pair <base> <top> <bottom> <kind> <content...>: 96x96 side-bar pair,
# and the same drawn at 192x192 as <base>1@2x.png and <base>2@2x.png, which
# Qt takes instead on a screen scaled by two.
#   kind text: <font> <pointsize> <fill> <text>   kind icon: <tango path> <size>
tile_pair() {
  local base=$1 c1=$2 c2=$3 kind=$4; shift 4
  local variant top bottom f k suffix
  for k in 1 2; do
    suffix=''; [ "$k" = 2 ] && suffix='@2x'
    for variant in 1 2; do
      top=$c1; bottom=$c2
      f="$work/$base$variant.png"
      if [ "$variant" = 2 ]; then
        top=$(convert xc:"$c1" -modulate 125,115 -format '%[pixel:p{0,0}]' info:)
        bottom=$(convert xc:"$c2" -modulate 125,115 -format '%[pixel:p{0,0}]' info:)
      fi
      plate "$f" $((96 * k)) $((96 * k)) "$top" "$bottom" $((16 * k))
      if [ "$kind" = text ]; then
        local font=$1 size=$2 fill=$3 text=$4
        convert "$f" -gravity center -font "$font" -pointsize $((size * k)) \
          -fill 'rgba(0,0,0,0.45)' -annotate +$((2 * k))+$((3 * k)) "$text" \
          -fill "$fill" -annotate +0+0 "$text" "$f"
      else
        local icon=$1 size=$2
        [ "$variant" = 2 ] && size=$((size + 6))
        svg "$icon" $((size * k)) "$work/icon.png"
        convert "$f" "$work/icon.png" -gravity center -compose over -composite "$f"
      fi
      [ "$variant" = 2 ] && ring "$f" $((96 * k)) $((96 * k)) $((14 * k)) "$k"
      finish "$f" "$out/$base$variant$suffix.png"
    done
  done
}

# Composes an already drawn picture into a pair (1 as is, 2 brighter with a ring).
pair_from() {
  local base=$1 src=$2 w h
  w=$(convert "$src" -format %w info:); h=$(convert "$src" -format %h info:)
  finish "$src" "$out/${base}1.png"
  convert "$src" -modulate 112,112 "$work/hi.png"
  ring "$work/hi.png" "$w" "$h" 12
  finish "$work/hi.png" "$out/${base}2.png"
}

# ---------------------------------------------------------------- side bar
tile_pair help       '#3b7dd8' '#1a4a94' icon apps/help-browser 64
tile_pair dbase      '#c0392b' '#7b1d14' text "$SERIF" 38 white 'dB'
tile_pair freepas    '#2e6fd0' '#163d7a' text "$SANS" 34 white 'Pas'
tile_pair c          '#3f51b5' '#1a237e' text "$SANS" 56 white 'C'
tile_pair cpp        '#00599c' '#003561' text "$SANS" 34 white 'C++'
tile_pair java       '#f08a24' '#b0500a' text "$SANS" 30 white 'Java'
tile_pair python     '#3872a8' '#22466d' text "$SANS" 40 '#ffd43b' 'Py'
tile_pair javascript '#f7df1e' '#d9b800' text "$SANS" 40 '#222222' 'JS'
tile_pair lisp       '#7b3fb0' '#431d66' text "$SERIF" 46 white '(λ)'
tile_pair locales    '#43a047' '#1b5e20' icon apps/preferences-desktop-locale 64
tile_pair console    '#4a4a4a' '#161616' icon apps/utilities-terminal 64
tile_pair setup      '#8d6e63' '#4e342e' icon apps/system-installer 64
tile_pair ssl        '#e8eef6' '#b8c6d8' icon mimetypes/application-certificate 70
tile_pair apache     '#b71c1c' '#6d0f0f' icon places/network-server 72
tile_pair squid      '#00838f' '#004d54' icon apps/preferences-system-network-proxy 70
tile_pair settings   '#607d8b' '#2f3f47' icon categories/applications-system 64
tile_pair javadoc    '#f08a24' '#b0500a' text "$SANS" 24 white 'Java
doc'

# todo: a check list on a paper-coloured plate.
todo_draw() {
  local f=$1
  convert "$f" -stroke '#37474f' -strokewidth 3 -fill white \
    -draw 'rectangle 22,22 36,36' -draw 'rectangle 22,42 36,56' -draw 'rectangle 22,62 36,76' \
    -stroke '#2e7d32' -strokewidth 5 -fill none \
    -draw 'polyline 24,29 29,34 40,18' -draw 'polyline 24,49 29,54 40,38' \
    -stroke '#37474f' -strokewidth 4 \
    -draw 'line 44,29 74,29' -draw 'line 44,49 74,49' -draw 'line 44,69 74,69' "$f"
}
for v in 1 2; do
  f="$work/todo$v.png"
  if [ $v = 1 ]; then plate "$f" 96 96 '#fff8e1' '#ffe082' 16; else plate "$f" 96 96 '#fffdf3' '#ffecb3' 16; fi
  todo_draw "$f"
  [ $v = 2 ] && ring "$f" 96 96 14
  finish "$f" "$out/todo$v.png"
done

# github: a branch graph of commits (the service's publishing role).
for v in 1 2; do
  f="$work/github$v.png"
  if [ $v = 1 ]; then plate "$f" 96 96 '#3a4048' '#161b22' 16; else plate "$f" 96 96 '#4f5863' '#262d36' 16; fi
  convert "$f" -stroke white -strokewidth 6 -fill none \
    -draw 'line 34,20 34,76' -draw 'bezier 34,62 34,44 62,52 62,34' \
    -fill '#f78166' -stroke white -strokewidth 4 \
    -draw 'circle 34,22 34,30' -draw 'circle 34,74 34,82' -draw 'circle 62,32 62,40' "$f"
  [ $v = 2 ] && ring "$f" 96 96 14
  finish "$f" "$out/github$v.png"
done

# A database cylinder, used by mysql and the devices column.
cylinder() { # <out> <size> <body> <top>
  local o=$1 s=$2 body=$3 top=$4
  local x0=$((s / 8)) x1=$((s - s / 8 - 1)) ry=$((s / 10)) cx=$((s / 2))
  local y0=$((s / 5)) y1=$((s - s / 5))
  convert -size "${s}x${s}" xc:none -stroke '#263238' -strokewidth $((s / 40 + 1)) \
    -fill "$body" -draw "rectangle $x0,$y0 $x1,$y1" \
    -draw "ellipse $cx,$y1 $((cx - x0)),$ry 0,180" \
    -fill none -draw "ellipse $cx,$((y0 + (y1 - y0) / 3)) $((cx - x0)),$ry 0,180" \
    -draw "ellipse $cx,$((y0 + 2 * (y1 - y0) / 3)) $((cx - x0)),$ry 0,180" \
    -fill "$top" -draw "ellipse $cx,$y0 $((cx - x0)),$ry 0,360" \
    -stroke none -fill "$body" -draw "rectangle $((x0 + 2)),$((y1 - 1)) $((x1 - 2)),$((y1 + 1))" "$o"
}
for v in 1 2; do
  f="$work/mysql$v.png"
  if [ $v = 1 ]; then plate "$f" 96 96 '#2f7fa8' '#134a66' 16; else plate "$f" 96 96 '#4aa3cf' '#1f6a90' 16; fi
  cylinder "$work/cyl.png" 64 '#ffb74d' '#ffe0b2'
  convert "$f" "$work/cyl.png" -gravity center -compose over -composite "$f"
  [ $v = 2 ] && ring "$f" 96 96 14
  finish "$f" "$out/mysql$v.png"
done

# c64: the home computer's beige-brown with its rainbow stripes.
for v in 1 2; do
  f="$work/c64$v.png"
  if [ $v = 1 ]; then plate "$f" 96 96 '#8d7b63' '#5a4a36' 16; else plate "$f" 96 96 '#a8957b' '#75634c' 16; fi
  convert "$f" -stroke none \
    -fill '#e53935' -draw 'rectangle 14,64 82,67' -fill '#fb8c00' -draw 'rectangle 14,69 82,72' \
    -fill '#fdd835' -draw 'rectangle 14,74 82,77' -fill '#43a047' -draw 'rectangle 14,79 82,82' \
    -fill '#1e88e5' -draw 'rectangle 14,84 82,87' \
    -gravity north -font "$SANS" -pointsize 34 -fill 'rgba(0,0,0,0.45)' -annotate +2+16 'C64' \
    -fill '#f5f0e6' -annotate +0+13 'C64' "$f"
  [ $v = 2 ] && ring "$f" 96 96 14
  finish "$f" "$out/c64$v.png"
done

# ---------------------------------------------------------------- trackers
# doxygen and quillery: wide banners of the two help tools.
banner() { # <base> <w> <h> <icon> <word> <colour>
  local base=$1 w=$2 h=$3 icon=$4 word=$5 colour=$6
  plate "$work/$base.png" "$w" "$h" '#ffffff' '#e3e9f2' 10
  svg "$icon" 52 "$work/icon.png"
  convert "$work/$base.png" "$work/icon.png" -gravity west -geometry +10+0 -compose over -composite \
    -gravity west -font "$SANS" -pointsize 30 -fill "$colour" -annotate +72+0 "$word" "$work/$base.png"
  pair_from "$base" "$work/$base.png"
}
banner doxygen 238 70 mimetypes/text-x-script doxygen '#2b4e8a'
banner quillery 230 70 apps/accessories-text-editor Quillery '#6d3b1f'

# ------------------------------------------------------- picture buttons
button_pair() { # <base> <icon> <caption>
  local base=$1 icon=$2 caption=$3 v f
  for v in 1 2; do
    f="$work/$base$v.png"
    if [ $v = 1 ]; then plate "$f" 110 40 '#f7f9fc' '#d5deea' 8; else plate "$f" 110 40 '#fff6d6' '#ffd862' 8; fi
    svg "$icon" 28 "$work/icon.png"
    convert "$f" "$work/icon.png" -gravity west -geometry +8+0 -compose over -composite \
      -gravity west -font "$SANS" -pointsize 14 -fill "$NAVY" -annotate +42+0 "$caption" "$f"
    finish "$f" "$out/$base$v.png"
  done
}
button_pair create actions/document-new Create
button_pair open actions/document-open Open
button_pair repro actions/view-refresh Repro
button_pair build categories/applications-development Build

# ------------------------------------------------------------------ icons
icon() { svg "$1" "$2" "$work/i.png"; finish "$work/i.png" "$out/$3"; }
icon devices/media-floppy 32 floppy-disk.png
icon devices/printer 48 printer.png
icon devices/drive-harddisk 48 storage.png
icon apps/system-users 48 meeting.png
icon apps/internet-group-chat 48 session.png
icon actions/document-new 48 emptyproject.png
icon mimetypes/x-office-document 48 recipe.png
icon mimetypes/text-x-script 48 api.png
icon mimetypes/package-x-generic 48 software.png
icon status/folder-open 22 open-folder.png
icon apps/accessories-text-editor 16 edit.png
icon actions/media-playback-start 32 play.png
cylinder "$work/db.png" 48 '#90caf9' '#e3f2fd'
finish "$work/db.png" "$out/database.png"

# Folders in colour: the Tango folder with its blue turned to another hue
# (ImageMagick's hue argument: 100 keeps it, each step turns by 1.8 degrees).
svg status/folder-open 22 "$work/folder.png"
finish "$work/folder.png" "$out/open-folder-blue.png"
convert "$work/folder.png" -modulate 100,160,11 "$work/f.png"; finish "$work/f.png" "$out/open-folder-yellow.png"
convert "$work/folder.png" -modulate 100,130,50 "$work/f.png"; finish "$work/f.png" "$out/open-folder-green.png"

# Topic status dots.
dot() { # <out> <light> <dark>
  convert -size 16x16 radial-gradient:"$2"-"$3" \
    \( -size 16x16 xc:none -fill white -draw 'circle 7.5,7.5 7.5,0.8' \) -alpha set -compose DstIn -composite \
    -fill none -stroke 'rgba(0,0,0,0.55)' -strokewidth 1 -draw 'circle 7.5,7.5 7.5,1' "$work/dot.png"
  finish "$work/dot.png" "$out/$1"
}
dot icon_white.png '#ffffff' '#c8ccd2'
dot icon_blue.png '#90caf9' '#1565c0'
dot icon_yellow.png '#fff59d' '#f9a825'
dot icon_red.png '#ef9a9a' '#c62828'

# Window icon: the title bar's colours, black to yellow to red, with a K.
convert -size 64x64 gradient:'#000000'-'#ffd000' \( -size 64x64 gradient:'#ffd000'-'#ff0000' \) -append \
  -resize 64x64! -rotate -90 \
  \( -size 64x64 xc:none -fill white -draw 'roundrectangle 0,0 63,63 12,12' \) -alpha set -compose DstIn -composite \
  -gravity center -font "$SANS" -pointsize 46 -fill 'rgba(0,0,0,0.5)' -annotate +2+3 K \
  -fill white -annotate +0+0 K "$work/w.png"
finish "$work/w.png" "$out/winico.png"

# Title-bar buttons (16x16, white glyphs for the red end of the bar).
convert -size 16x16 xc:none -stroke white -strokewidth 2 -draw 'line 3,12 12,12' "$work/t.png"
finish "$work/t.png" "$out/titlebar_minimize.png"
convert -size 16x16 xc:none -stroke white -strokewidth 2 -fill none -draw 'rectangle 3,3 12,12' \
  -draw 'line 3,4 12,4' "$work/t.png"
finish "$work/t.png" "$out/titlebar_maximize.png"
convert -size 16x16 xc:none -stroke white -strokewidth 2 -draw 'line 3,3 12,12' -draw 'line 12,3 3,12' "$work/t.png"
finish "$work/t.png" "$out/titlebar_close.png"

# Step hint: a callout whose tail points up-left at the Project-Name button;
# the window writes "Step:" and the step's text into its body.
convert -size 160x58 xc:none -fill '#fff8d0' -stroke '#c99a00' -strokewidth 2 \
  -draw 'roundrectangle 6,10 156,54 10,10' \
  -draw 'polygon 14,11 34,11 3,1' -stroke none -draw 'rectangle 15,11 33,13' "$work/b.png"
finish "$work/b.png" "$out/blub.png"

# ------------------------------------------------------------ web server icons
# Icons of the web server page's lists, drawn at 64x64 and written as .ico
# files with a 32x32 and a 16x16 picture.
ico() { # <drawing> <out>
  convert "$1" -resize 32x32 -strip "$work/ico32.png"
  convert "$1" -resize 16x16 -strip "$work/ico16.png"
  convert "$work/ico32.png" "$work/ico16.png" "$out/$2"
}
# earth: a globe with two land masses under its meridians and parallels.
convert -size 64x64 xc:none -fill '#1e6fd0' -stroke '#0b3d80' -strokewidth 2 -draw 'circle 32,32 32,3' \
  -stroke none -fill '#43a047' \
  -draw 'polygon 16,14 30,10 34,18 28,26 30,36 22,44 16,34 10,26' \
  -draw 'polygon 38,30 50,26 56,36 50,50 42,54 40,42' \
  -fill none -stroke 'rgba(255,255,255,0.55)' -strokewidth 1.5 \
  -draw 'ellipse 32,32 12,28 0,360' -draw 'line 32,4 32,60' \
  -draw 'line 5,32 59,32' -draw 'line 9,19 55,19' -draw 'line 9,45 55,45' \
  -fill none -stroke '#0b3d80' -strokewidth 2 -draw 'circle 32,32 32,3' "$work/earth.png"
ico "$work/earth.png" earth.ico
# certmgr: a certificate sheet with text lines and a red seal with ribbons.
convert -size 64x64 xc:none -fill '#fdfdf6' -stroke '#6d6d6d' -strokewidth 2 \
  -draw 'rectangle 6,8 58,50' -stroke '#9e9e9e' -strokewidth 3 \
  -draw 'line 14,18 50,18' -draw 'line 14,26 44,26' -draw 'line 14,34 36,34' \
  -stroke '#8e1b1b' -strokewidth 1 -fill '#c62828' \
  -draw 'polygon 40,46 36,60 42,56 46,60 46,46' -draw 'polygon 48,46 48,60 52,56 58,60 54,46' \
  -fill '#e53935' -draw 'circle 47,43 47,33' -fill '#ffcdd2' -stroke none -draw 'circle 47,43 47,39' \
  "$work/cert.png"
ico "$work/cert.png" certmgr.ico
# nic: a green network card with chips, gold contacts and a port bracket.
convert -size 64x64 xc:none -fill '#9e9e9e' -stroke '#616161' -strokewidth 1 \
  -draw 'rectangle 2,10 8,54' -fill '#2e7d32' -stroke '#1b5e20' -strokewidth 2 \
  -draw 'rectangle 8,14 60,46' -stroke none -fill '#212121' \
  -draw 'rectangle 14,20 30,34' -draw 'rectangle 36,22 46,30' -draw 'rectangle 50,22 56,30' \
  -fill '#d4a017' -draw 'rectangle 14,46 56,52' -fill '#2e7d32' \
  -draw 'line 20,46 20,52' -draw 'line 26,46 26,52' -draw 'line 32,46 32,52' \
  -draw 'line 38,46 38,52' -draw 'line 44,46 44,52' -draw 'line 50,46 50,52' \
  -fill '#424242' -draw 'rectangle 1,26 11,38' -fill '#bdbdbd' -draw 'rectangle 3,29 9,35' \
  "$work/nic.png"
ico "$work/nic.png" nic.ico

# ------------------------------------------------------------ designer palette
# Component tiles of the form designer's palette: a light plate with the
# component's short mark. BMP3, as the palette names them.
tile() { # <name> <mark>
  plate "$work/p.png" 36 36 '#ffffff' '#dde4ee' 5
  convert "$work/p.png" -gravity center -font "$SANS" -pointsize 13 -fill "$NAVY" -annotate +0+1 "$2" \
    -background white -flatten -strip "BMP3:$out/$1_150.bmp"
}
tile tmouse '↖'
tile tmainmenu 'Mnu'
tile tpopupmenu 'Pop'
tile tlabel 'Abc'
tile tbutton 'OK'
tile tedit 'ab|'
tile tmemo '≡'
tile tlistbox 'List'
tile ttreeview 'Tree'
tile tcombobox 'ab▾'
tile tradiobutton '◉'

# ---------------------------------------------------------------- C64 page
# Keyboard: the brown case with rows of keys and the function keys aside.
kb="$work/kb.png"
convert -size 500x170 xc:'#7a6a55' -fill '#5c4f3e' -draw 'rectangle 0,150 499,169' "$kb"
draw=()
for row in 0 1 2 3; do
  y=$((14 + row * 30)); x=$((14 + row * 8))
  for k in $(seq 0 14); do
    draw+=(-draw "roundrectangle $((x + k * 26)),$y $((x + k * 26 + 22)),$((y + 24)) 3,3")
  done
done
convert "$kb" -fill '#3b3127' -stroke '#241d16' "${draw[@]}" \
  -draw 'roundrectangle 110,134 330,152 3,3' \
  -fill '#c9b58f' -draw 'roundrectangle 440,14 476,38 3,3' -draw 'roundrectangle 440,44 476,68 3,3' \
  -draw 'roundrectangle 440,74 476,98 3,3' -draw 'roundrectangle 440,104 476,128 3,3' "$kb"
finish "$kb" "$out/c64keyboard.png"

# Logo: "C-64" lettering over the rainbow stripes.
convert -size 150x60 xc:none -stroke none \
  -fill '#e53935' -draw 'rectangle 96,10 146,15' -fill '#fb8c00' -draw 'rectangle 96,19 146,24' \
  -fill '#fdd835' -draw 'rectangle 96,28 146,33' -fill '#43a047' -draw 'rectangle 96,37 146,42' \
  -fill '#1e88e5' -draw 'rectangle 96,46 146,51' \
  -gravity west -font "$SANS" -pointsize 30 -fill '#1b2a6b' -annotate +4+0 'C-64' "$work/logo.png"
finish "$work/logo.png" "$out/logo2.png"

# Disk drive: the beige box with its slot and red light.
convert -size 90x70 xc:none -fill '#d8cbb0' -stroke '#8a7a5c' -strokewidth 2 \
  -draw 'roundrectangle 1,1 88,68 6,6' -fill '#3a3128' -stroke none -draw 'rectangle 14,28 76,34' \
  -fill '#6a5d48' -draw 'rectangle 40,22 50,40' -fill '#e53935' -draw 'circle 78,58 81,58' \
  -fill '#8a7a5c' -draw 'rectangle 8,56 40,60' "$work/d.png"
finish "$work/d.png" "$out/disk2.png"

# Data cassette: a dark recorder with its window and six keys.
convert -size 120x70 xc:none -fill '#3a3a3a' -stroke '#1c1c1c' -strokewidth 2 \
  -draw 'roundrectangle 1,1 118,68 6,6' -fill '#9e9e9e' -stroke '#555555' \
  -draw 'roundrectangle 14,8 106,40 4,4' -fill '#222222' -draw 'circle 40,24 40,32' -draw 'circle 80,24 80,32' \
  -fill '#d0d0d0' -stroke '#777777' -strokewidth 1 \
  -draw 'rectangle 10,48 25,62' -draw 'rectangle 28,48 43,62' -draw 'rectangle 46,48 61,62' \
  -draw 'rectangle 64,48 79,62' -draw 'rectangle 82,48 97,62' -draw 'rectangle 100,48 113,62' "$work/m.png"
finish "$work/m.png" "$out/mc2.png"

# ------------------------------------------------------------------ flags
# Country flags of the locales page, named as its flag list names them.
# <file name> <famfamfam code>
while read -r name code; do
  convert "$flags/$code.png" -filter point -resize 300% -bordercolor '#404040' -border 1 \
    "$work/flag.gif"
  convert "$work/flag.gif" -strip "$out/flags/$name.gif"
done <<'EOF'
USA us
Germany de
France fr
Spain es
Italy it
Netherlands nl
Poland pl
Portugal pt
Brazil br
Russia ru
Ukraine ua
Sweden se
Norway no
Denmark dk
Finland fi
Czechia cz
Hungary hu
Greece gr
Turkey tr
Japan jp
China cn
Korea kr
India in
EOF

# Language flags of the Doxygen output-language box: flag_<language>.png.
while read -r lang code; do
  if [ "$code" = esperanto ]; then
    # No country: the Esperanto flag, green with a white canton and a green star.
    convert -size 16x11 xc:'#009900' -fill white -draw 'rectangle 0,0 6,5' \
      -fill '#009900' -draw 'polygon 3,0.8 3.8,2.6 5.6,2.6 4.2,3.6 4.7,5.2 3,4.2 1.3,5.2 1.8,3.6 0.4,2.6 2.2,2.6' \
      "$work/lang.png"
  else
    cp "$flags/$code.png" "$work/lang.png"
  fi
  finish "$work/lang.png" "$out/flag_$lang.png"
done <<'EOF'
afrikaans za
arabic sa
armenian am
brazilian br
bulgarian bg
catalan catalonia
chinese cn
chinese-traditional tw
croatian hr
czech cz
danish dk
dutch nl
english gb
esperanto esperanto
farsi ir
finnish fi
french fr
german de
greek gr
hindi in
hungarian hu
indonesian id
italian it
japanese jp
japanese-en jp
korean kr
korean-en kr
latvian lv
lithuanian lt
macedonian mk
norwegian no
persian ir
polish pl
portuguese pt
romanian ro
russian ru
serbian rs
serbian-cyrillic rs
slovak sk
slovene si
spanish es
swedish se
turkish tr
ukrainian ua
vietnamese vn
EOF

# The list of pictures is the contract with the program: every listed one was
# drawn, and nothing unlisted was.
listed=$(awk '$1 == "pair" {print $2 "1.png"; print $2 "2.png"} $1 == "single" {print $2}
  $1 == "sharp" {print $2 "1@2x.png"; print $2 "2@2x.png"}' \
  "$root/data/pictures.txt" | sort)
drawn=$(cd "$out" && ls -- *.png *.bmp *.ico | grep -v '^flag_' | sort)
if [ "$listed" != "$drawn" ]; then
  echo "data/pictures.txt and the drawn pictures differ (< listed, > drawn):" >&2
  diff <(echo "$listed") <(echo "$drawn") >&2 || true
  exit 1
fi

echo "pictures written to $out"
