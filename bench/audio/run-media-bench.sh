#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Brenvale Software
# SPDX-License-Identifier: GPL-3.0-or-later
# M4A (AAC), Apple Lossless and the sound of videos: one background run of
# build/bin/formshift against `xargs -P2 ffmpeg` (two files at a time, one process
# per file, the same encoder settings), in the same run, median of RUNS runs each,
# ours and ffmpeg's taking turns.
#
#   clips    30 clips of 8 s (CLIP_SECONDS) → M4A and → ALAC     goal: ours ≤ 0.6 × ffmpeg
#   long     4 files of 160 s → M4A and → ALAC       goal: ours ≤ 1.0 × ffmpeg
#   videos   4 MP4 videos of 20 s (MPEG-4 picture, AAC sound) → MP3   goal: ≤ 1.0 ×
#
# Environment: BUILD_DIR (default <repo>/build), RUNS (3), JOBS (2: ffmpeg's -P and
# our "Simultaneous conversions"), CLIP_SECONDS (8, as the pool benchmark's clips).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$top/build}
runs=${RUNS:-3}
jobs=${JOBS:-2}
clip_seconds=${CLIP_SECONDS:-8}

command -v ffmpeg >/dev/null || { echo "run-media-bench: ffmpeg is needed" >&2; exit 1; }
[ -x "$build/bin/formshift" ] || { echo "run-media-bench: build formshift first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A private home, so the run neither reads nor writes the user's settings; the stored
# settings hold the number of files converted at once.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
    XDG_CACHE_HOME="$work/home/cache" XDG_RUNTIME_DIR="$work/home/run" QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
settings="$XDG_DATA_HOME/BrenvaleSoftware/Formshift"
mkdir -p "$settings"
printf '[Conversion]\r\nSimultaneousConversions=%s\r\n[File:M4A]\r\nAAC Bitrate=192\r\n' "$jobs" >"$settings/setings.ini"

# Two voices with a wandering pitch and a little noise: more like music than a pure tone.
voices="0.3*sin(2*PI*(220+30*sin(2*PI*0.7*t))*t)+0.04*(random(0)-0.5)|0.3*sin(2*PI*(330+20*sin(2*PI*0.3*t))*t)+0.04*(random(1)-0.5)"
sound() { # file seconds
    ffmpeg -v error -nostdin -y -f lavfi -i "aevalsrc=$voices:s=44100:d=$2" -c:a pcm_s16le "$1"
}
mkdir -p "$work/clips" "$work/long" "$work/videos"
for i in $(seq -w 1 30); do sound "$work/clips/clip$i.wav" "$clip_seconds"; done
for i in 1 2 3 4; do sound "$work/long/long$i.wav" 160; done
for i in 1 2 3 4; do
    ffmpeg -v error -nostdin -y -f lavfi -i "testsrc=size=1280x720:rate=25:duration=20" \
        -f lavfi -i "aevalsrc=$voices:s=48000:d=20" -c:v mpeg4 -q:v 5 -c:a aac -b:a 160k \
        "$work/videos/video$i.mp4"
done

# The encoder settings of each target, as our converter uses them.
ffmpeg_codec() {
    case $1 in
    m4a) echo "-c:a aac -b:a 192k" ;;
    alac) echo "-c:a alac" ;;
    mp3) echo "-vn -c:a libmp3lame -q:a 2" ;;
    esac
}
extension() { [ "$1" = mp3 ] && echo mp3 || echo m4a; }

median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
now() { date +%s.%N; }
# Processor seconds (user and system) of every child this shell has waited for: the
# work done, which other load on the machine disturbs less than the wall time.
# `times` runs in this shell, not in a command substitution's, whose children are others.
children_cpu() { # file: writes the seconds there
    times >"$1.times"
    awk 'NR == 2 { gsub(/[ms]/, " "); print $1 * 60 + $2 + $3 * 60 + $4 }' "$1.times" >"$1"
}

run_ours() { # target outdir files...
    local target=$1 out=$2
    shift 2
    "$build/bin/formshift" --background --convertnow --to "$target" --directory "$out" -- "$@" >/dev/null 2>&1
}

run_ffmpeg() { # target outdir files...
    local target=$1 out=$2
    shift 2
    # shellcheck disable=SC2016
    printf '%s\0' "$@" | xargs -0 -P "$jobs" -I{} sh -c \
        'name=$(basename "${1%.*}"); exec ffmpeg -v error -nostdin -y -i "$1" $2 "$3/$name.$4"' \
        sh {} "$(ffmpeg_codec "$target")" "$out" "$(extension "$target")"
}

measure() { # tool target files... : prints wall and processor seconds, or nothing when files are missing
    local tool=$1 target=$2 out start end made cpu_start cpu_end
    shift 2
    out="$work/out-$tool-$target-$RANDOM"
    mkdir -p "$out"
    children_cpu "$work/cpu-start"
    start=$(now)
    "run_$tool" "$target" "$out" "$@" || true
    end=$(now)
    children_cpu "$work/cpu-end"
    cpu_start=$(cat "$work/cpu-start")
    cpu_end=$(cat "$work/cpu-end")
    made=$(find "$out" -type f -name "*.$(extension "$target")" | wc -l)
    rm -rf "$out"
    # A run cut short (a signal from outside, a failed file) measures nothing; it is named
    # and taken again.
    if [ "$made" -ne $# ]; then
        echo "run-media-bench: $tool wrote $made of $# files for $target; run discarded" >&2
        return
    fi
    echo "$(echo "$end - $start" | bc -l) $(echo "$cpu_end - $cpu_start" | bc -l)"
}

echo "$(nproc) cores; $jobs at a time; median of $runs runs; $(date -u +%FT%TZ)"
printf '%-24s %-5s %9s %9s %7s %6s %10s\n' set to ours_s ffmpeg_s ratio goal cpu_ratio
row() { # label target goal files...
    local label=$1 target=$2 goal=$3 o=() f=() t tries=0
    shift 3
    while [ ${#o[@]} -lt "$runs" ] || [ ${#f[@]} -lt "$runs" ]; do
        tries=$((tries + 1))
        [ "$tries" -le $((3 * runs)) ] || { echo "run-media-bench: $label to $target keeps failing" >&2; return; }
        if [ ${#o[@]} -lt "$runs" ]; then
            t=$(measure ours "$target" "$@")
            [ -n "$t" ] && o+=("$t")
        fi
        if [ ${#f[@]} -lt "$runs" ]; then
            t=$(measure ffmpeg "$target" "$@")
            [ -n "$t" ] && f+=("$t")
        fi
    done
    local om fm oc fc
    om=$(printf '%s\n' "${o[@]}" | cut -d' ' -f1 | median)
    fm=$(printf '%s\n' "${f[@]}" | cut -d' ' -f1 | median)
    oc=$(printf '%s\n' "${o[@]}" | cut -d' ' -f2 | median)
    fc=$(printf '%s\n' "${f[@]}" | cut -d' ' -f2 | median)
    printf '%-24s %-5s %9.2f %9.2f %7.2f %6s %10.2f   (ours: %s; ffmpeg: %s; processor s: %.2f, %.2f)\n' \
        "$label" "$target" "$om" "$fm" "$(echo "$om / $fm" | bc -l)" "$goal" "$(echo "$oc / $fc" | bc -l)" \
        "$(printf '%s\n' "${o[@]}" | cut -d' ' -f1 | xargs printf '%.2f ')" \
        "$(printf '%s\n' "${f[@]}" | cut -d' ' -f1 | xargs printf '%.2f ')" "$oc" "$fc"
}
row "30 clips of $clip_seconds s" m4a 0.6 "$work"/clips/*.wav
row "30 clips of $clip_seconds s" alac 0.6 "$work"/clips/*.wav
row "4 files of 160 s" m4a 1.0 "$work"/long/*.wav
row "4 files of 160 s" alac 1.0 "$work"/long/*.wav
row "4 MP4 videos of 20 s" mp3 1.0 "$work"/videos/*.mp4
