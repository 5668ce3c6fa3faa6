#!/bin/bash
# A release build carries none of the developer tools: the level check, the command menu and its
# table (which edits the heroes' save), the slingshot attempt buttons, the load probe, the pose
# copier, the performance graph and the slingshot's balance simulator. Each tool's source, compiled
# as a release compiles it (no BOWFOLK_DEVELOPMENT), defines nothing, and the places that
# register, bind or place them name none of them. Compiling with the define shows the same check
# sees the tools when they are there.
# Usage: release_has_no_dev_tools.sh CXX SOURCE_DIR [INCLUDE_DIR...]
set -u
cxx=$1 root=$2
shift 2
includes=(-I"$root")
for dir in "$@"; do includes+=(-I"$dir"); done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
tools='ShootTester|DebugMenu|DebugMethods|LevelDebug|AsyncSpawnLevel|CopySkeletonPose|DebugGraphyObject|FrameGraph|SlingshotBalanceSimulator'
status=0

compile() {  # FILE OBJECT [DEFINES...]
    local file=$1 object=$2
    shift 2
    if ! "$cxx" -std=c++20 "$@" "${includes[@]}" -c "$root/$file" -o "$object" 2>"$out/errors"; then
        echo "[release-check] $file does not compile as a release compiles it:"
        head -20 "$out/errors"
        return 1
    fi
}

for file in services/consent_social_profile/debug/{shoot_tester,debug_menu,debug_methods,level_debug,async_spawn_level,copy_skeleton_pose,debug_graphy_object}.cpp \
            slingshot/tools/slingshot_balance_{simulator,records}.cpp slingshot/flow/slingshot_balance_simulator_placer.cpp; do
    compile "$file" "$out/tool.o" || { status=1; continue; }
    defined=$(nm -C --defined-only "$out/tool.o" | grep -c ' [TtWwDdBbRrVvu] ')
    if [ "$defined" != 0 ]; then
        echo "[release-check] $file defines $defined symbols in a release build"
        status=1
    fi
done

for file in services/consent_social_profile/consent_social_profile_registration.cpp \
            game/bowfolk_main_installer.cpp game/slingshot_scene_installer.cpp \
            slingshot/slingshot_registration.cpp; do
    compile "$file" "$out/user.o" || { status=1; continue; }
    named=$(nm -C "$out/user.o" | grep -E -c "$tools")
    if [ "$named" != 0 ]; then
        echo "[release-check] $file names the developer tools in a release build:"
        nm -C "$out/user.o" | grep -E "$tools" | head -5
        status=1
    fi
done

# The check itself: with the define the registration names the tools.
compile services/consent_social_profile/consent_social_profile_registration.cpp "$out/dev.o" -DBOWFOLK_DEVELOPMENT=1 || status=1
if [ "$(nm -C "$out/dev.o" | grep -E -c "$tools")" = 0 ]; then
    echo "[release-check] a development build's registration names no tool: the check sees nothing"
    status=1
fi
compile slingshot/slingshot_registration.cpp "$out/dev.o" -DBOWFOLK_DEVELOPMENT=1 || status=1
if [ "$(nm -C "$out/dev.o" | grep -c SlingshotBalanceSimulator)" = 0 ]; then
    echo "[release-check] a development build's slingshot registration names no simulator: the check sees nothing"
    status=1
fi
[ $status = 0 ] && echo "[release-check] a release build has none of the developer tools"
exit $status
