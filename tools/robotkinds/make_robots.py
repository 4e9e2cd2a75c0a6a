#!/usr/bin/env python3
"""Writes the robot kinds (data/robots.json, schema data/Robots.fbs) and the robots each level
spawns (the "robots" lists of the levels in data/config.json; the rest of that file is left as it
stands).

A kind is its drawing (the animation ids of tools/vectorshapes/robot_shapes.py), its body (health,
mass, speed), its walk and scan behaviours, its weapon and its sound. The game singles out some
kinds by name (KIND_HEADER, written here too, gives each name its number): the carrier carries a
power-up box, the spinner bounces off walls and hurts on contact, security passes through other
robots and flashes one way when hit, as the tower and Maximillian do, the three zappers are the
ones a hit stuns only briefly, the warden is sent after a rescue, the clawer clings to the player,
the fish is the player's, the boss bullet the boss's.

Levels are played from the last entry of the list down to level 0, the boss level; each level
holds more robots, and more kinds, than the one before it.

Run from the repository root:  python3 tools/robotkinds/make_robots.py
"""

import enum
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "vectorshapes"))
import robot_shapes as drawing  # noqa: E402

# Robot sound ids (data/config.json's game.sounds), each looping while its robot is near.
MARCH, WHIRR, ALARM, DRONE, TOWER_HUM, CRACKLE, SKITTER, SWIM, BOSS_THROB, WHISTLE = range(60, 70)

# Weapon kinds.
BEAM, LIGHTNING, PARTICLES, BEAM_AND_PARTICLES = 1, 2, 3, 4


class Kind(enum.IntEnum):
    """The kinds by name, numbered as the data and the game's code (KIND_HEADER) name them."""
    SENTRY = 1
    BEZERK = 2
    TRON = 3
    CARRIER = 4
    SPINNER = 5
    SECURITY = 6
    TOWER = 7
    MAXIMILLIAN = 8
    VINCENT = 9
    ZAPPER_FORK = 10
    ZAPPER_COIL = 11
    ZAPPER_ORB = 12
    WARDEN = 13
    CLAWER = 14
    FISH = 15
    BOSS_BULLET = 16
    BOSS = 17


def scanning(scan, interval, refire, attention=2500, sight=7):
    """A scan behaviour with its timing: robots scan and fire only while recently on screen."""
    return {"scan": scan, "scan_interval": interval, "refire_interval": refire, "attention_window": attention,
            "sight_range": sight}


def kinds():
    return [
        dict(type=Kind.SENTRY, animation=drawing.ROBOT0, scale=0.8, health=40, mass=1.0, walk="MazeWalk", speed=1.5,
             **scanning("NSEWScan", 400, 2500, sight=6), weapon=BEAM, beam_type=1, muzzle_y=4, sound=MARCH),
        dict(type=Kind.BEZERK, animation=drawing.BEZERK_STAND, scale=0.8, health=60, mass=1.2, targets_player=True,
             footstep_memory=6, footstep_speed=3, walk="StandFollowWalk", speed=2.5,
             **scanning("FullDirScan", 600, 1500), weapon=PARTICLES, particle_def=9, fires_while_walking=True,
             muzzle_x=8, muzzle_y=4, sound=ALARM),
        dict(type=Kind.TRON, animation=drawing.TRON, scale=0.8, health=50, mass=1.0, targets_player=True,
             walk="StarWalk", path_search_steps=40, path_limit=8, speed=2.0,
             **scanning("FullDirScan", 700, 2500), weapon=LIGHTNING, strike_type=1, sound=DRONE),
        dict(type=Kind.CARRIER, animation=drawing.SCANNER, scale=0.8, health=40, mass=1.5, walk="EdgeWalk", speed=1.5,
             **scanning("NSEWScan", 800, 3000, sight=5), weapon=PARTICLES, particle_def=9, muzzle_y=2, sound=MARCH),
        dict(type=Kind.SPINNER, animation=drawing.SPINNER_CW, scale=0.7, health=20, mass=0.8, walk="WallBounce",
             speed=3.0, sound=WHIRR),
        dict(type=Kind.SECURITY, animation=drawing.SECURITY, filled=False, scale=0.8, health=80, mass=1.5,
             targets_player=True, footstep_memory=8, footstep_speed=2.5, walk="FootAndStarWalk",
             path_search_steps=30, path_limit=6, speed=2.0, **scanning("NSEWScan", 500, 2500),
             weapon=BEAM, beam_type=6, muzzle_y=4, sound=ALARM),
        # Towers stand on their pads: with no speed, a blow hurts them but does not shift them.
        dict(type=Kind.TOWER, animation=drawing.TOWER_PAD, scale=0.9, health=100, mass=20, walk="StationaryWalk",
             **scanning("NSEWTowerScan", 300, 2000, sight=8), weapon=BEAM, beam_type=2, muzzle_y=10,
             sound=TOWER_HUM),
        dict(type=Kind.MAXIMILLIAN, animation=drawing.MAXIMILLIAN, scale=0.9, health=150, mass=3.0, walk="MazeWalk",
             speed=1.2, **scanning("FullDirScan", 800, 3000), weapon=BEAM_AND_PARTICLES, beam_type=3,
             particle_def=12, muzzle_x=14, muzzle_y=12, sound=MARCH),
        dict(type=Kind.VINCENT, animation=drawing.VINCENT_STAND, scale=0.8, health=60, mass=1.0, targets_player=True,
             footstep_memory=10, footstep_speed=2.5, walk="StandFollowWalk", speed=2.0,
             **scanning("FullDirScan", 700, 2000), weapon=PARTICLES, particle_def=10, muzzle_y=10, sound=DRONE),
        dict(type=Kind.ZAPPER_FORK, animation=drawing.ZAPPER_FORK, scale=0.7, health=25, mass=0.7, walk="MazeWalk",
             speed=2.5, **scanning("NSEWScan", 300, 800, sight=3), weapon=LIGHTNING, strike_type=3, muzzle_y=8,
             fires_while_walking=True, sound=CRACKLE),
        dict(type=Kind.ZAPPER_COIL, animation=drawing.ZAPPER_COIL, scale=0.7, health=30, mass=0.8, walk="EdgeWalk",
             speed=2.5, **scanning("FullDirScan", 300, 800, sight=3), weapon=LIGHTNING, strike_type=3, muzzle_y=10,
             fires_while_walking=True, sound=CRACKLE),
        dict(type=Kind.ZAPPER_ORB, animation=drawing.ZAPPER_ORB, scale=0.7, health=20, mass=0.6, targets_player=True,
             walk="StarWalk", path_search_steps=30, path_limit=6, speed=3.0,
             **scanning("FullDirScan", 250, 700, sight=2), weapon=LIGHTNING, strike_type=3,
             fires_while_walking=True, sound=CRACKLE),
        dict(type=Kind.WARDEN, animation=drawing.WARDEN, scale=0.8, health=80, mass=1.5, targets_player=True,
             footstep_memory=0, footstep_speed=3, walk="FootAndStarWalk", path_search_steps=40, speed=2.5,
             **scanning("FullDirScan", 600, 2500), weapon=BEAM, beam_type=4, muzzle_y=4, sound=ALARM),
        dict(type=Kind.CLAWER, animation=drawing.CLAWER, scale=0.7, health=30, mass=0.8, targets_player=True,
             footstep_memory=5, footstep_speed=3, walk="FootAndStarWalk", path_search_steps=30, speed=2.8,
             sound=SKITTER),
        dict(type=Kind.FISH, animation=drawing.FISH_W, scale=0.8, health=100, mass=1.0, walk="FishWalk", speed=2.5,
             **scanning("FishScan", 300, 800, attention=5000), weapon=BEAM, beam_type=1, sound=SWIM),
        dict(type=Kind.BOSS_BULLET, animation=drawing.OCTO_BULLET, scale=1.0, health=1, mass=1.0,
             walk="BossBulletWalk", speed=5.0, sound=WHISTLE),
        # Heavy enough that no punch moves it; charged at a boss node, a player takes it apart in a
        # handful of blows.
        dict(type=Kind.BOSS, animation=drawing.BOSS, scale=1.6, health=600, mass=20, targets_player=True,
             walk="MazeWalk", speed=1.0, **scanning("BossScan", 1500, 0, attention=4000), muzzle_y=20,
             sound=BOSS_THROB),
    ]


# Each level's robots as (kind, count), from the boss level 0 to the first level played (the last).
LEVEL_ROBOTS = [
    [(Kind.SPINNER, 4), (Kind.TOWER, 2), (Kind.ZAPPER_ORB, 2)],
    [(Kind.SENTRY, 9), (Kind.BEZERK, 6), (Kind.SPINNER, 6), (Kind.TOWER, 6), (Kind.ZAPPER_FORK, 3),
     (Kind.ZAPPER_COIL, 3), (Kind.ZAPPER_ORB, 3), (Kind.CLAWER, 4), (Kind.VINCENT, 4), (Kind.TRON, 4),
     (Kind.SECURITY, 3), (Kind.MAXIMILLIAN, 3), (Kind.CARRIER, 4)],
    [(Kind.SENTRY, 6), (Kind.BEZERK, 4), (Kind.SPINNER, 4), (Kind.TOWER, 4), (Kind.ZAPPER_FORK, 2),
     (Kind.ZAPPER_COIL, 2), (Kind.ZAPPER_ORB, 2), (Kind.CLAWER, 3), (Kind.VINCENT, 3), (Kind.TRON, 3),
     (Kind.SECURITY, 2), (Kind.MAXIMILLIAN, 2), (Kind.CARRIER, 3)],
    [(Kind.SENTRY, 6), (Kind.BEZERK, 4), (Kind.SPINNER, 4), (Kind.TOWER, 3), (Kind.ZAPPER_FORK, 1),
     (Kind.ZAPPER_COIL, 1), (Kind.ZAPPER_ORB, 2), (Kind.CLAWER, 2), (Kind.VINCENT, 2), (Kind.TRON, 2),
     (Kind.SECURITY, 2), (Kind.MAXIMILLIAN, 1), (Kind.CARRIER, 2)],
    [(Kind.SENTRY, 4), (Kind.BEZERK, 3), (Kind.SPINNER, 3), (Kind.TOWER, 2), (Kind.ZAPPER_COIL, 2), (Kind.CLAWER, 2),
     (Kind.VINCENT, 2), (Kind.TRON, 1), (Kind.SECURITY, 1), (Kind.CARRIER, 2)],
    [(Kind.SENTRY, 4), (Kind.BEZERK, 2), (Kind.SPINNER, 2), (Kind.TOWER, 2), (Kind.ZAPPER_FORK, 1),
     (Kind.ZAPPER_COIL, 1), (Kind.CLAWER, 1), (Kind.VINCENT, 1), (Kind.CARRIER, 1)],
    [(Kind.SENTRY, 4), (Kind.BEZERK, 1), (Kind.SPINNER, 2), (Kind.TOWER, 1), (Kind.ZAPPER_FORK, 2),
     (Kind.CARRIER, 1)],
    [(Kind.SENTRY, 3), (Kind.SPINNER, 1), (Kind.ZAPPER_FORK, 1), (Kind.CARRIER, 1)],
    [(Kind.SENTRY, 2), (Kind.CARRIER, 1)],
]
# The boss waits in the middle of its level, away from the start and the boss nodes.
BOSS_CELL = (6, 4)

KIND_HEADER = os.path.join("game", "world", "components", "RobotKind.h")


def spawns(robots, wide, high):
    """Spreads each kind's robots over the maze: n robots of a kind go one to a band of a grid of
    bands, so that they do not crowd one corner."""
    entries = []
    for kind, count in robots:
        bands = min(math.ceil(math.sqrt(count)), wide, high)
        for i in range(count):
            if bands == 1:
                entries.append({"type": kind})
                continue
            entries.append({"type": kind, "column_sections": bands, "row_sections": bands,
                            "column_section": i % bands, "row_section": (i // bands) % bands})
    return entries


def level_spawns(level, index):
    entries = spawns(LEVEL_ROBOTS[index], level["cells_wide"], level["cells_high"])
    if index == 0:
        entries.insert(0, {"type": Kind.BOSS, "x": BOSS_CELL[0], "y": BOSS_CELL[1]})
    return entries


def write_spawns(config_path):
    """Replaces each level's robot list in place, one entry a line, keeping the file's own layout."""
    with open(config_path) as f:
        text = f.read()
    levels = json.loads(text)["game"]["levels"]
    if len(levels) != len(LEVEL_ROBOTS):
        sys.exit(f"{config_path}: game.levels has {len(levels)} levels, LEVEL_ROBOTS {len(LEVEL_ROBOTS)}")
    lists = re.compile(r'( *)"robots": \[.*?\n\1\]', re.S)
    matches = list(lists.finditer(text))
    if len(matches) != len(levels):
        sys.exit(f"{config_path}: {len(matches)} robot lists found for {len(levels)} levels")
    pieces, last = [], 0
    for index, match in enumerate(matches):
        indent = match.group(1)
        lines = [indent + "  " + json.dumps(entry) for entry in level_spawns(levels[index], index)]
        pieces += [text[last:match.start()], indent + '"robots": [\n' + ",\n".join(lines) + "\n" + indent + "]"]
        last = match.end()
    pieces.append(text[last:])
    with open(config_path, "w") as f:
        f.write("".join(pieces))


def write_kinds(path):
    with open(path, "w") as f:
        f.write("// Generated by tools/robotkinds/make_robots.py; edit the generator, not this file.\n")
        f.write('{"robots": [\n' + ",\n".join("  " + json.dumps(kind) for kind in kinds()) + "\n]}\n")


def write_kind_header(path):
    """The kinds' names for the game's code; the data lint holds them to data/robots.json."""
    names = ["".join(word.capitalize() for word in kind.name.split("_")) for kind in Kind]
    with open(path, "w") as f:
        f.write("// Generated by tools/robotkinds/make_robots.py; edit the generator, not this file.\n"
                "#pragma once\n\n#include <cstdint>\n\nnamespace Zelmo {\n\n"
                "// The robot kinds, numbered as data/robots.json's \"type\" and the levels' spawn lists name them.\n"
                "enum class RobotKind : uint32_t {\n")
        f.write("".join(f"    {name} = {int(kind)},\n" for name, kind in zip(names, Kind)))
        f.write("};\n\nstruct RobotKindName {\n    RobotKind kind;\n    const char* name;\n};\n\n"
                "// Every kind, in the order of data/robots.json.\nconstexpr RobotKindName kRobotKinds[] = {\n")
        f.write("".join(f'    {{RobotKind::{name}, "{name}"}},\n' for name in names))
        f.write("};\n\n}  // namespace Zelmo\n")


def main():
    write_kinds(os.path.join("data", "robots.json"))
    write_kind_header(KIND_HEADER)
    write_spawns(os.path.join("data", "config.json"))


if __name__ == "__main__":
    main()
