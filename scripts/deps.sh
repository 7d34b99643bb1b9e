#!/usr/bin/env bash
# Builds the picture decoder library: FreeImage 3.18 and its codecs (libjpeg-turbo, libpng,
# libtiff), and the colour engine Little CMS 2, from Debian bookworm's source packages, with Debian's patches applied, as static
# libraries for one target. zlib is the mingw-w64 build from libz-mingw-w64-dev.
#
#   scripts/deps.sh [--refresh] TARGET        TARGET: i686 | x86_64 | native
#
# Prints the install prefix (and nothing else) on stdout; progress goes to stderr, build
# output to a log file beside the prefix. The prefix holds
#   include/  FreeImage.h, jpeglib.h …, png.h …, tiffio.h …, zlib.h, zconf.h, lcms2.h
#   lib/      libfreeimage.a libtiff.a libpng16.a libjpeg.a libz.a liblcms2.a
#   versions.txt
# Consumers define FREEIMAGE_LIB (else FreeImage.h declares DLL imports, __stdcall on i686)
# and link, in this order:
#   libfreeimage.a libtiff.a libpng16.a libjpeg.a libz.a liblcms2.a
#
# Results are cached under ${XDG_CACHE_HOME:-~/.cache}/zil-picture-viewer/deps/:
#   sources/              downloaded source packages; versions.lock names the versions in use
#   <key>/src/            the unpacked, patched sources (third_party/freeimage/patches/series on
#                         FreeImage, third_party/freeimage/patches/libtiff/series on libtiff,
#                         third_party/lcms2/patches/series on Little CMS)
#   <key>/<TARGET>/       the prefix; <key> hashes the versions, this script, the files under
#                         third_party/freeimage/ and third_party/lcms2/ and the toolchain, so changing any of them builds
#                         into a fresh prefix
#   <key>/<TARGET>.log    build log
# Once built, a call only prints the prefix.
#
# --refresh  ask the archive again for the newest downloadable versions (e.g. after a
#            security update) instead of the ones in versions.lock.
#
# native: host clang, for fuzzing builds; ZIL_DEPS_CFLAGS (e.g. "-fsanitize=address,fuzzer-no-link
# -g") is added to every compile and link, and is part of <key>. zlib is the system's libz.a.
set -euo pipefail

readonly packages=(freeimage libjpeg-turbo libpng1.6 tiff lcms2)
readonly suite=bookworm

log() { printf 'deps: %s\n' "$*" >&2; }
die() {
    printf 'deps: error: %s\n' "$*" >&2
    exit 1
}
usage() { sed -n '6p' "${BASH_SOURCE[0]}" | sed 's/^# */usage: /' >&2; }
# Like die, with the end of a log.
die_log() {
    printf 'deps: error: %s\n--- last lines of %s:\n' "$2" "$1" >&2
    tail -n 30 "$1" >&2
    exit 1
}

refresh=0
target=
for arg in "$@"; do
    case $arg in
    --refresh) refresh=1 ;;
    -h | --help)
        usage
        exit 0
        ;;
    -*) die "unknown option $arg" ;;
    *)
        [ -z "$target" ] || die "only one TARGET, please"
        target=$arg
        ;;
    esac
done
[ -n "$target" ] || {
    usage
    exit 2
}

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fi_dir=$repo/third_party/freeimage
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/zil-picture-viewer/deps
sources_dir=$cache_root/sources
lock_file=$sources_dir/versions.lock

case $target in
i686 | x86_64)
    triple=$target-w64-mingw32
    if [ "$target" = i686 ]; then cpu=x86; else cpu=x86_64; fi
    cc=$triple-gcc
    cxx=$triple-g++
    zlib_lib=/usr/$triple/lib/libz.a
    zlib_include=/usr/$triple/include
    release_flags="-O2 -DNDEBUG"
    extra_flags=
    ;;
native)
    triple=
    cc=clang
    cxx=clang++
    zlib_lib=/usr/lib/x86_64-linux-gnu/libz.a
    zlib_include=/usr/include
    release_flags="-O2"
    extra_flags=${ZIL_DEPS_CFLAGS:-}
    ;;
*) die "unknown TARGET '$target' (i686, x86_64 or native)" ;;
esac

# What the built prefix depends on besides the source versions: our build files and the
# toolchain. Kept cheap, it runs on every call.
toolchain_fingerprint() {
    if [ -n "$triple" ]; then
        dpkg-query -W -f='${Package} ${Version}\n' \
            gcc-mingw-w64-i686-win32 g++-mingw-w64-i686-win32 gcc-mingw-w64-x86-64-win32 \
            g++-mingw-w64-x86-64-win32 mingw-w64-common binutils-mingw-w64-i686 \
            binutils-mingw-w64-x86-64 libz-mingw-w64-dev nasm cmake 2>/dev/null || true
    else
        dpkg-query -W -f='${Package} ${Version}\n' clang zlib1g-dev nasm cmake 2>/dev/null || true
        "$cc" --version 2>/dev/null | head -n 1
        printf 'ZIL_DEPS_CFLAGS=%s\n' "$extra_flags"
    fi
}

compute_key() {
    {
        echo "zil-deps 1"
        cat "$lock_file"
        toolchain_fingerprint
        (
            cd "$repo"
            find scripts/deps.sh third_party/freeimage third_party/lcms2 -type f | LC_ALL=C sort | while read -r f; do
                printf '%s\n' "$f"
                cat "$f"
            done
        )
    } | sha256sum | cut -c1-16
}

# Fast path: already built.
if [ "$refresh" = 0 ] && [ -f "$lock_file" ]; then
    prefix=$cache_root/$(compute_key)/$target
    if [ -f "$prefix/.complete" ]; then
        printf '%s\n' "$prefix"
        exit 0
    fi
fi

# ---------------------------------------------------------------------------------------
# Fetching the source packages (one process at a time).

command -v dpkg-source >/dev/null || die "dpkg-source missing (package dpkg-dev)"
for tool in cmake ninja "$cc" "$cxx" patch; do
    command -v "$tool" >/dev/null || die "$tool missing"
done
command -v nasm >/dev/null || die "nasm missing (libjpeg-turbo's SIMD code needs it)"
[ -f "$zlib_lib" ] || die "$zlib_lib missing"
if [ -n "$triple" ]; then
    # FreeImage's C++ parts and the consumer must agree on the libstdc++ flavour.
    case $("$cc" -dumpversion) in
    *-win32) ;;
    *) die "$cc is not the win32-thread variant (update-alternatives --config $cc)" ;;
    esac
fi

mkdir -p "$sources_dir"
exec 9>"$cache_root/.lock"
flock 9

fetch_log=$cache_root/fetch.log
: >"$fetch_log"
apt_dir=$cache_root/apt
apt_opts=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
)
[ "$(id -u)" != 0 ] || apt_opts+=(-o APT::Sandbox::User=root)
apt_ready=0

apt_update() {
    [ "$apt_ready" = 0 ] || return 0
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    cat >"$apt_dir/sources.list" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian $suite main
deb-src [signed-by=$keyring] http://deb.debian.org/debian $suite-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $suite-security main
EOF
    log "reading Debian's source package lists"
    apt-get "${apt_opts[@]}" -q update >>"$fetch_log" 2>&1 ||
        die_log "$fetch_log" "apt-get update failed"
    apt_ready=1
}

dsc_path() { printf '%s/%s_%s.dsc' "$sources_dir" "$1" "${2#*:}"; } # the epoch is not in file names

# True when the .dsc and every file it lists are in sources/.
have_source() {
    local dsc f
    dsc=$(dsc_path "$1" "$2")
    [ -f "$dsc" ] || return 1
    while read -r f; do
        [ -f "$sources_dir/$f" ] || return 1
    done < <(awk '/^Files:/ { on = 1; next } /^[^ ]/ { on = 0 } on && NF == 3 { print $3 }' "$dsc")
}

# Versions the archive lists for a source package, newest first.
listed_versions() {
    local v sorted=() i
    while read -r v; do
        i=${#sorted[@]}
        while ((i > 0)) && dpkg --compare-versions "$v" gt "${sorted[i - 1]}"; do
            sorted[i]=${sorted[i - 1]}
            ((i--)) || true
        done
        sorted[i]=$v
    done < <(apt-cache "${apt_opts[@]}" madison "$1" | awk -F'|' '$3 ~ /Sources/ { gsub(/ /, "", $2); print $2 }' | sort -u)
    ((${#sorted[@]} == 0)) || printf '%s\n' "${sorted[@]}"
}

locked_version() {
    if [ -f "$lock_file" ]; then awk -v p="$1" '$1 == p { print $2 }' "$lock_file"; fi
}

declare -A version
for pkg in "${packages[@]}"; do
    locked=$(locked_version "$pkg")
    if [ "$refresh" = 0 ] && [ -n "$locked" ] && have_source "$pkg" "$locked"; then
        version[$pkg]=$locked
        continue
    fi
    apt_update
    mapfile -t candidates < <(listed_versions "$pkg")
    ((${#candidates[@]})) || die "the archive lists no source package $pkg"
    # Keep the locked version while it can be had; newest first otherwise.
    if [ "$refresh" = 0 ] && [ -n "$locked" ]; then
        candidates=("$locked" "${candidates[@]}")
    fi
    tried=" "
    for v in "${candidates[@]}"; do
        [[ $tried != *" $v "* ]] || continue
        tried+="$v "
        if have_source "$pkg" "$v"; then
            version[$pkg]=$v
            break
        fi
        log "downloading $pkg $v"
        if (cd "$sources_dir" && apt-get "${apt_opts[@]}" -q source --download-only "$pkg=$v") >>"$fetch_log" 2>&1 &&
            have_source "$pkg" "$v"; then
            version[$pkg]=$v
            break
        fi
        log "$pkg $v could not be downloaded, trying an older one"
    done
    [ -n "${version[$pkg]:-}" ] ||
        die_log "$fetch_log" "no version of $pkg could be downloaded (tried$tried)"
done

lock_text=$(for pkg in "${packages[@]}"; do printf '%s %s\n' "$pkg" "${version[$pkg]}"; done)
if [ ! -f "$lock_file" ] || [ "$lock_text" != "$(cat "$lock_file")" ]; then
    printf '%s\n' "$lock_text" >"$lock_file.tmp"
    mv "$lock_file.tmp" "$lock_file"
fi

key=$(compute_key)
key_dir=$cache_root/$key
prefix=$key_dir/$target
src=$key_dir/src

# The patches that DIR/series names (one a line, # begins a comment), in its order. The series and
# the .patch files in DIR must be the same set, and each patch must come after those it needs: else
# the build stops.
series_patches() { # DIR
    local dir=$1 name listed=() files=() bad
    [ -f "$dir/series" ] || die "$dir/series missing"
    while read -r name; do
        listed+=("$name")
    done < <(sed -e 's/#.*//' -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$dir/series")
    for name in "$dir"/*.patch; do
        [ -e "$name" ] && files+=("${name##*/}")
    done
    bad=$(printf '%s\n' "${listed[@]}" | LC_ALL=C sort | uniq -d)
    [ -z "$bad" ] || die "$dir/series names twice: ${bad//$'\n'/ }"
    bad=$(LC_ALL=C comm -23 <(printf '%s\n' "${listed[@]}" | LC_ALL=C sort) \
        <(printf '%s\n' "${files[@]}" | LC_ALL=C sort))
    [ -z "$bad" ] || die "$dir/series names patches that are not there: ${bad//$'\n'/ }"
    bad=$(LC_ALL=C comm -13 <(printf '%s\n' "${listed[@]}" | LC_ALL=C sort) \
        <(printf '%s\n' "${files[@]}" | LC_ALL=C sort))
    [ -z "$bad" ] || die "patches in $dir that its series leaves out: ${bad//$'\n'/ }"
    # A patch's header may name the patches it needs ("Needs: a.patch, b.patch"): they come before it.
    local earlier=" " needed
    for name in "${listed[@]}"; do
        for needed in $(sed -n -e '/^--- /q' -e 's/^Needs://p' "$dir/$name" | tr ',' ' '); do
            [[ $earlier == *" $needed "* ]] || die "$name needs $needed, which $dir/series does not list before it"
        done
        earlier+="$name "
    done
    printf '%s\n' "${listed[@]}"
}

# Applies DIR's series, in its order, to the unpacked source package PKG.
apply_series() { # DIR PKG
    local dir=$1 pkg=$2 names name
    names=$(series_patches "$dir") || exit 1
    for name in $names; do
        patch -d "$src/$pkg" -p1 --forward --batch --quiet --no-backup-if-mismatch <"$dir/$name" \
            >>"$fetch_log" 2>&1 ||
            die_log "$fetch_log" "patch ${dir#"$repo"/}/$name does not apply to $pkg ${version[$pkg]}"
    done
}

# Unpack with Debian's patches (dpkg-source checks the checksums), then apply ours.
if [ ! -f "$src/.complete" ]; then
    # a series that does not match its folder stops the build before anything is unpacked
    series_patches "$fi_dir/patches" >/dev/null
    series_patches "$fi_dir/patches/libtiff" >/dev/null
    series_patches "$repo/third_party/lcms2/patches" >/dev/null
    rm -rf "$src"
    mkdir -p "$src"
    for pkg in "${packages[@]}"; do
        log "unpacking $pkg ${version[$pkg]}"
        dpkg-source -x "$(dsc_path "$pkg" "${version[$pkg]}")" "$src/$pkg" >>"$fetch_log" 2>&1 ||
            die_log "$fetch_log" "dpkg-source -x failed for $pkg"
    done
    apply_series "$fi_dir/patches" freeimage
    # FreeImage's TIFF loader mends what it can from its side; what only libtiff can mend, in libtiff.
    apply_series "$fi_dir/patches/libtiff" tiff
    apply_series "$repo/third_party/lcms2/patches" lcms2
    touch "$src/.complete"
fi
flock -u 9

# ---------------------------------------------------------------------------------------
# Building (one process per prefix).

exec 8>"$key_dir/$target.lock"
flock 8
if [ -f "$prefix/.complete" ]; then # built by a concurrent call meanwhile
    printf '%s\n' "$prefix"
    exit 0
fi

work=$key_dir/$target.build
build_log=$key_dir/$target.log
rm -rf "$prefix" "$work"
mkdir -p "$prefix/include" "$prefix/lib" "$work"
: >"$build_log"
started=$SECONDS

# Runs a command with its output in the log; on failure shows the log's tail and stops.
run() {
    printf '\n$ %s\n' "$*" >>"$build_log"
    "$@" >>"$build_log" 2>&1 || die_log "$build_log" "this failed: $*"
}

cmake_args=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_C_FLAGS=-w $extra_flags"
    "-DCMAKE_CXX_FLAGS=-w $extra_flags"
    "-DCMAKE_C_FLAGS_RELEASE=$release_flags"
    "-DCMAKE_CXX_FLAGS_RELEASE=$release_flags"
    "-DCMAKE_EXE_LINKER_FLAGS=$extra_flags"
    "-DCMAKE_INSTALL_PREFIX=$prefix"
    -DCMAKE_INSTALL_LIBDIR=lib
    -DCMAKE_INSTALL_INCLUDEDIR=include
    "-DCMAKE_PREFIX_PATH=$prefix"
    -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_ASM_NASM_COMPILER=nasm
    -DCMAKE_C_COMPILER="$cc"
    -DCMAKE_CXX_COMPILER="$cxx"
)
if [ -n "$triple" ]; then
    cat >"$work/toolchain.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR $cpu)
set(CMAKE_C_COMPILER $cc)
set(CMAKE_CXX_COMPILER $cxx)
set(CMAKE_RC_COMPILER $triple-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$triple "$prefix")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
    cmake_args+=("-DCMAKE_TOOLCHAIN_FILE=$work/toolchain.cmake")
fi

build_step() { # name, source dir, cmake options…
    local name=$1 dir=$2
    shift 2
    log "building $name ($target)"
    run cmake -S "$dir" -B "$work/$name" --no-warn-unused-cli "${cmake_args[@]}" "$@"
}

# zlib: the prebuilt static library, copied so consumers can name the .a file itself.
cp "$zlib_lib" "$prefix/lib/libz.a"
cp "$zlib_include/zlib.h" "$zlib_include/zconf.h" "$prefix/include/"
zlib_args=("-DZLIB_LIBRARY=$prefix/lib/libz.a" "-DZLIB_INCLUDE_DIR=$prefix/include")

# libjpeg-turbo: only the libjpeg API library, with its SIMD code.
build_step libjpeg-turbo "$src/libjpeg-turbo" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DREQUIRE_SIMD=ON
run cmake --build "$work/libjpeg-turbo" --target jpeg-static
cp "$work/libjpeg-turbo/libjpeg.a" "$prefix/lib/"
cp "$work/libjpeg-turbo/jconfig.h" "$src/libjpeg-turbo/jpeglib.h" "$src/libjpeg-turbo/jmorecfg.h" \
    "$src/libjpeg-turbo/jerror.h" "$prefix/include/"

# libpng
build_step libpng "$src/libpng1.6" "${zlib_args[@]}" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF -DPNG_FRAMEWORK=OFF
run cmake --build "$work/libpng"
run cmake --install "$work/libpng"

# libtiff: deflate and (old) JPEG; none of the other optional codecs. The unix I/O file is
# built but stays unused: FreeImage's TIFF plugin supplies TIFFOpen, _TIFFmalloc & co.
build_step libtiff "$src/tiff" "${zlib_args[@]}" \
    "-DJPEG_INCLUDE_DIR=$prefix/include" "-DJPEG_LIBRARY=$prefix/lib/libjpeg.a" \
    -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Dtiff-deprecated=OFF \
    -Dcxx=OFF -Dwin32-io=OFF -Dzlib=ON -Djpeg=ON -Dold-jpeg=ON -Djpeg12=OFF -Dlibdeflate=OFF \
    -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF -Djbig=OFF -Dlerc=OFF -Dtiff-opengl=OFF -Dsphinx=OFF
run cmake --build "$work/libtiff"
run cmake --install "$work/libtiff"

# FreeImage
build_step freeimage "$fi_dir" "-DFREEIMAGE_SOURCE_DIR=$src/freeimage" "-DDEPS_PREFIX=$prefix"
run cmake --build "$work/freeimage"
run cmake --install "$work/freeimage"

# Little CMS 2
build_step lcms2 "$repo/third_party/lcms2" "-DLCMS2_SOURCE_DIR=$src/lcms2"
run cmake --build "$work/lcms2"
run cmake --install "$work/lcms2"

# Only headers and static libraries are of use to the viewer.
rm -rf "${prefix:?}/bin" "$prefix/share" "$prefix/lib/cmake" "$prefix/lib/pkgconfig" \
    "$prefix/lib/libpng" "$prefix/lib/libpng.a"
for lib in freeimage tiff png16 jpeg z lcms2; do
    [ -f "$prefix/lib/lib$lib.a" ] || die "lib$lib.a was not built, see $build_log"
done

{
    for pkg in "${packages[@]}"; do printf '%s %s\n' "$pkg" "${version[$pkg]}"; done
    toolchain_fingerprint
} >"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
log "done in $((SECONDS - started)) s: $prefix"
printf '%s\n' "$prefix"
