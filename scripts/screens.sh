#!/usr/bin/env bash
# Takes a headless screenshot of every screen and dialog at the three shapes
# the game is reviewed at (9:16, 9:19.5, 3:4) and lays each language's set out
# on one contact sheet. Each screen starts from a fresh profile, as a player's
# first launch does.
#   scripts/screens.sh [OUT_DIR] [LANG...]     (default: build/default/screens, English)
#   scripts/screens.sh /tmp/screens en de ru ja
# Writes OUT_DIR/LANG/SCREEN_WxH.png and OUT_DIR/sheet-LANG.png (montage, from imagemagick).
# Labels too long for their box even at the smallest text are listed on stderr.
# ONLY=pause,victory limits the screens; SIZES="720x1560" the shapes. Needs: scripts/setup.sh screens
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${ORVTILES:-build/default/app/orvtiles}
out=${1:-build/default/screens}
shift || true
langs=("$@")
[ ${#langs[@]} -eq 0 ] && langs=(en)
read -r -a sizes <<<"${SIZES:-720x1280 720x1560 768x1024}"
declare -A locale=([en]=en_US [de]=de_DE [ru]=ru_RU [ja]=ja_JP [zh]=zh_CN [tw]=zh_TW [ko]=ko_KR [es]=es_ES [pt]=pt_BR [fr]=fr_FR)

H=Canvas/OrvAct/Home
D=Canvas/OrvAct/DlgMgr
# A fresh profile meets the consent dialog first: agree as a player does.
agree="wait 0.5
tap $D/PrivacyDlg/Content/BtnYes
wait 0.5"
play_level1="tap $H/BtnPlay
wait 3
tap $D/GameGuideDlg/Content/BtnOk
wait 0.5
wait playable"
# Level 1 is small: tapping the first free tile each time clears it.
win_level1="$play_level1
$(for _ in $(seq 1 27); do printf 'tap tile 0\nwait 0.35\n'; done)"

spin="tap $H/Rewards/BtnWheel
wait 1.5
tap $D/WheelDlg/Content/BtnFree"
unlock="tap $H/BtnTheme
wait 1.5
tap $D/ThemeDlg/Content/Grid/Bg2
wait 1.5"
# Screens that open a dialog, then go one tap further in it.
signin="tap $H/Rewards/BtnSignIn
wait 1.5"
market="tap $H/BtnMarket
wait 1.5"
settings="tap $H/TopBar/BtnSet
wait 1.5"

# name|script (one action a line; the screenshot is taken when it ends)
screens=(
  "consent|wait 1.5"
  "home|wait 2"
  "signin|$signin"
  "collect|$signin
tap $D/SignInDlg/Content/Buttons/BtnReward
wait 0.6"
  "wheel|tap $H/Rewards/BtnWheel
wait 1.5"
  "wheelprize|$spin
wait 3"
  "wheelafter|$spin
wait 5"
  "videocoin|tap $H/TopBar/Coin
wait 1.5"
  "themes|tap $H/BtnTheme
wait 1.5"
  "themeunlock|$unlock"
  "stacked|$unlock
tap $D/ThemeUnlockDlg/Content/BtnBuy
wait 1.5"
  "market|$market"
  "marketprops|$market
tap $D/MarketDlg/Content/Tabs/Item
wait 1"
  "levels|tap $H/BtnLvl
wait 1.5"
  "settings|$settings"
  "language|$settings
tap $D/SettingDlg/Content/Buttons/BtnLanguage
wait 1.5"
  "guide|tap $H/BtnPlay
wait 4"
  "board|$play_level1
wait 1"
  "pause|$play_level1
tap Canvas/GameScreen/TopBar/BtnPause
wait 1.5"
  "victory|$win_level1
wait 4"
)

for lang in "${langs[@]}"; do
  dir="$out/$lang"
  mkdir -p "$dir"
  shots=()
  for entry in "${screens[@]}"; do
    name=${entry%%|*}
    [ -n "${ONLY:-}" ] && [[ ",$ONLY," != *",$name,"* ]] && continue
    for size in "${sizes[@]}"; do
      data=$(mktemp -d)
      script=${entry#*|}
      [ "$name" = consent ] || script="$agree
$script"
      printf '%s\n' "$script" >"$data/script.txt"
      if ! LC_ALL= LC_MESSAGES= LANG="${locale[$lang]:-$lang}.UTF-8" "$bin" --headless --seed 7 --data-dir "$data" \
          --wall-clock 2027-01-03T10:00 --size "$size" --script "$data/script.txt" \
          --screenshot "$dir/${name}_$size.png" >"$data/out.log" 2>&1; then
        echo "screens: $lang $name $size failed:" >&2
        tail -3 "$data/out.log" >&2
      fi
      # A text too long for its box even at the smallest size says so in the log.
      grep -h "spills its box" "$data/out.log" "$data/orvtiles.log" 2>/dev/null | sort -u | sed "s/^/screens: $lang $name $size: /" >&2 || true
      rm -rf "$data"
      shots+=("$dir/${name}_$size.png")
    done
  done
  montage -font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc -label '%t' -pointsize 22 -geometry 360x420+8+8 -tile "$(( ${#sizes[@]} * 2 ))x" -background '#333' -fill white \
    "${shots[@]}" "$out/sheet-$lang.png"
  echo "screens: $out/sheet-$lang.png"
done
