#!/usr/bin/env bash
# Installs the Debian packages Zelbor builds, runs and tests with, when any
# of them is missing. Sourced by run.sh and test.sh.

ZELBOR_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql qt6-qpa-plugins qt6-charts-dev libqt6opengl6-dev
  libsodium-dev libsqlite3-dev libshp-dev libpq-dev zlib1g-dev
  libgtest-dev libbenchmark-dev
  clang-format clang-tidy python3 qt6-translations-l10n
  fonts-dejavu-core poppler-utils unrtf
  postgresql postgresql-client
)

zelbor_ensure_packages() {
  local missing=()
  local p
  for p in "${ZELBOR_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Instalowanie pakietów: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
