#!/usr/bin/env bash
# Lets this x86_64 machine run the 32-bit release executable: 32-bit Wine (Debian's i386 packages, the same
# version as wine64) and, where the kernel cannot run i386 programs itself, the user-mode emulator registered
# for them with binfmt_misc. Quick when all is there; root is needed only for what is missing.
# The binfmt registration does not survive a reboot; this script writes it again then.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

loader=/usr/lib/wine/wine
binfmt=/proc/sys/fs/binfmt_misc
# Debian's qemu-user-static registers no i386 interpreter on amd64; this is the name its other entries use for
# the flags below (P: the interpreter gets the program's own argv[0]).
interpreter=/usr/libexec/qemu-binfmt/i386-binfmt-P

say() {
    echo "setup-i686: $*" >&2
}

# The i386 packages must match wine64 exactly: Wine's 32- and 64-bit halves share one wineserver protocol.
wineVersion=$(dpkg-query -W -f='${Version}' wine64)
missing=()
zil_package_installed qemu-user-static || missing+=(qemu-user-static)
for p in wine32 wine32-preloader; do
    if ! zil_package_installed "$p:i386" || [ "$(dpkg-query -W -f='${Version}' "$p:i386")" != "$wineVersion" ]; then
        # Without the preloader every start fails after ~50 s ("failed to map the shared user data").
        missing+=("$p:i386=$wineVersion")
    fi
done

if ((${#missing[@]})); then
    zil_need_root setup-i686 "install ${missing[*]}"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        say "adding the i386 architecture"
        dpkg --add-architecture i386
    fi
    zil_install setup-i686 "${missing[@]}"
fi

# i386 programs through the emulator, unless the kernel runs them itself or they are registered already.
if [ ! -e "$binfmt/qemu-i386" ] && ! "$loader" --version >/dev/null 2>&1; then
    zil_need_root setup-i686 "register the emulator for i386 programs"
    if [ ! -e "$binfmt/register" ]; then
        mount -t binfmt_misc binfmt_misc "$binfmt"
    fi
    if [ "$(readlink "$interpreter" 2>/dev/null)" != /usr/bin/qemu-i386-static ]; then
        mkdir -p "$(dirname "$interpreter")"
        ln -sfn /usr/bin/qemu-i386-static "$interpreter"
    fi
    # The i386 ELF executable header: class 32-bit, little-endian, type executable or shared object, machine 3.
    magic='\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
    mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    # O: the kernel opens the program for the emulator; F: the emulator is opened now, so it works in any
    # mount namespace; P: see above.
    say "registering $interpreter for i386 programs"
    printf '%s' ":qemu-i386:M::$magic:$mask:$interpreter:OPF" >"$binfmt/register"
fi

if ! "$loader" --version >/dev/null 2>&1; then
    say "32-bit Wine does not start ($loader --version)"
    exit 1
fi
