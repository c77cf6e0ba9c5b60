#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Does nothing when all of them are present already.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config lld clang libclang-rt-14-dev
    qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite qtmultimedia5-dev libqt5multimedia5-plugins
    libqt5svg5-dev qttools5-dev qttools5-dev-tools
    libavcodec-dev libavformat-dev libswscale-dev libswresample-dev libavutil-dev
    libopencore-amrnb-dev libopencore-amrwb-dev
    libasio-dev libboost-dev libconcurrentqueue-dev libssl-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth libxml2-utils sqlite3 ffmpeg openssl iproute2
    libqt5sql5-mysql mariadb-server
    lighttpd lighttpd-mod-openssl tinyproxy
    python3-gi gir1.2-gst-rtsp-server-1.0 gir1.2-gstreamer-1.0 gir1.2-gst-plugins-base-1.0
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly
    pulseaudio pulseaudio-utils faketime
    fonts-nanum fonts-ipafont-gothic fonts-material-design-icons-iconfont qttranslations5-l10n
    xdotool openbox x11-utils imagemagick wmctrl
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
