#!/usr/bin/env python3
"""Writes solver models (a data file and a parameter file under one base path) in the format the
modeler writes them.

Models:
  corner     a corner of three concrete walls (7 blocks): exterior outside, room inside
  slab       a concrete floor slab through a brick wall, out to a balcony on part of the width
  bar        a steel anchor through the insulation of a concrete wall (18 blocks), its outer
             surface held at -5 C; the layered wall of the benchmark series
  bridge     the modeler's 3 x 3 x 3 default: concrete, insulation with a concrete plug, concrete;
             one block per modeler cell (27 blocks)
  bridge7    the same geometry as 7 large blocks
  grid       n x n x n modeler cells of a layered wall with a steel anchor through its middle
  pin        a 5 x 5 mm steel pin through 100 mm of insulation (9 blocks: the pin and the eight
             insulation blocks around it, each through the whole thickness)
  pin_split  the same with the pin cut in two halves along its length (10 blocks)
  lcorner    the corner of two concrete walls, uniform along z (3 blocks), exterior outside,
             room inside
  layer_METAL_THICKNESS
             a thin metal fin (al 230, steel 50 or cu 380 W/mK; 1mm, 1_5mm, 2mm or 5mm) through
             the insulation of a plastered lining (2-D, 4 blocks; materials, ambiances and
             averages of their own: room 20 C, exterior 0 C)

The models of the validation against an independent discretization (their inputs and outputs
below):
  slab_bridge      a concrete floor slab through the insulation of a concrete wall, out to a
                   balcony (2-D: one cell along y between faces without flux)
  interface        a concrete screed on insulation, heat running along their interface from
                   the room out to the facade (2-D)
  corner_one       the corner of three concrete walls, L-shaped in every section (3-D)
  pin_wall         a 5 x 5 mm steel pin through the insulation of a concrete wall, its outer
                   end and the insulation held at -5 C
  pin_wall_split   the same with the plane y = 0.05 through the pin's axis: the pin in two
                   halves along its length
  corner_three     an external corner of a brick wall, an insulated concrete wall and a
                   concrete floor slab between a room at 20 C above and one at 5 C below
  plate_wall       a steel plate 10 mm thick from the concrete wall through its insulation and
                   100 mm out of it into the exterior, as a bracket (2-D)

Usage:
  gen_models.py MODEL BASE [--level L] [--precision P] [--iterations N] [--n N]
  gen_models.py series DIR     the benchmark series: bar at levels 0 to 8 and grids of
                               n = 5, 10, 20, 30 (level 0)

Every model has the same inputs and outputs:
  input 0 NH (no flux; the cut faces and the contacts), 1 PT interior 20 C (h 7.7),
  2 PT exterior -10 C (h 25), 3 DI -5 C;
  output 0 NO (every face without an average of its own), 1 MF interior, 2 MF exterior,
  3 MF imposed-temperature faces.
The validation models add input 4 PT, a second room at 5 C (h 7.7), and outputs 4 and 5, MF
averages of their own: the faces of the second room (corner_three), the pin's outer end (pin,
pin_split), the insulation's inner and outer ends (interface), the faces of the plate in the
exterior (plate_wall).
"""

import argparse
import os
import sys

SEPARATOR = "=" * 60

# Conductivity, density, specific heat, name.
MATERIALS = [
    ("2.0", "2400", "1000", "Beton"),
    ("0.04", "30", "1400", "Isolant"),
    ("50", "7800", "450", "Acier"),
    ("0.6", "1600", "1000", "Brique"),
]
CONCRETE, INSULATION, STEEL, BRICK = range(4)

# Key, flux text, exchange-coefficient text, temperature text, name.
INPUTS = [
    ("NH", "0", "10000000000", "0", "Flux Nul"),
    ("PT", "0", "7.692307", "20", "Interieur"),
    ("PT", "0", "25", "-10", "Exterieur"),
    ("DI", "0", "10000000000", "-5", "Temperature = -5"),
]
NONE, INSIDE, OUTSIDE, IMPOSED = range(4)
OUTPUTS = ["NO", "MF", "MF", "MF"]
# The validation models' second room and their two averages of their own.
SECOND_ROOM = 4
VALIDATION_INPUTS = INPUTS + [("PT", "0", "7.692307", "5", "Interieur froid")]
OWN_A, OWN_B = 4, 5
VALIDATION_OUTPUTS = OUTPUTS + ["MF", "MF"]
# The output that collects the faces of each input.
OUTPUT_OF_INPUT = {NONE: 0, INSIDE: 1, OUTSIDE: 2, IMPOSED: 3, SECOND_ROOM: OWN_A}

# Record order of the faces: X-, X+, Y-, Y+, Z-, Z+ as (axis, side).
RECORD_FACES = [(0, 0), (0, 1), (1, 0), (1, 1), (2, 0), (2, 1)]


def sci(value):
    """%e with at least three exponent digits, as the modeler's writers format numbers."""
    text = "%e" % value
    mantissa, exponent = text.split("e")
    sign = exponent[0]
    digits = exponent[1:].lstrip("0").rjust(3, "0")
    return "%se%s%s" % (mantissa, sign, digits)


class Block:
    def __init__(self, origin, size, material, index=(0, 0, 0), inputs=None, outputs=None):
        self.origin = origin          # metres
        self.size = size              # metres
        self.material = material
        self.index = index            # position in the modeler's grid
        self.inputs = inputs or [NONE] * 6      # record order
        self.outputs = outputs or [OUTPUT_OF_INPUT[i] for i in self.inputs]


def record(out, number, block, materials=None):
    out.append("=" * 25 + " BLOK%5d " % number + "=" * 24)
    out.append("C=%3d%3d%3d%3d%3d%3d%3d%3d" % ((0,) + tuple(block.index) + (0, 0, 0, 0)))
    out.append("X=%s Y=%s Z=%s" % tuple(sci(v) for v in block.origin))
    out.append("L=%s H=%s P=%s" % tuple(sci(v) for v in block.size))
    lam, rho, c, _ = (materials or MATERIALS)[block.material]
    out.append("L=%s R=%s C=%s" % (sci(float(lam)), sci(float(rho)), sci(float(c))))
    out.append("T=%s" % sci(20.0))
    out.append("M=%3d" % block.material)
    out.append("I=" + "".join("%3d " % n for n in block.inputs))
    out.append("O=" + "".join("%3d " % n for n in block.outputs))
    out.append("O=" + "%3d " % -1 * 6)
    out.append("O=" + "%3d " % -1 * 6)


def data_file(blocks, title="titre", inputs=INPUTS, outputs=OUTPUTS, materials=None):
    materials = materials or MATERIALS
    out = ["1.21a: numero de version", title, SEPARATOR]
    out.append("N=%d  : nb de materiaux (MT)" % len(materials))
    for n, (lam, rho, c, name) in enumerate(materials):
        out.append("M=XX O=%3d L=%12s R=%12s C=%12s N=%s" % (n, lam, rho, c, name))
    out.append(SEPARATOR)
    out.append("N=%d  : nb de valeurs d'entree (VE)" % len(inputs))
    for key, f, h, t, name in inputs:
        out.append("I=%s F=%12s h=%12s T=%12s N=%s" % (key, f, h, t, name))
    out.append(SEPARATOR)
    out.append("N=%d  : nb de valeurs de sortie (VS)" % len(outputs))
    for key in outputs:
        out.append("O=%s" % key)
    out.append(SEPARATOR)
    out.append("N=%d  : nb de Blocs" % len(blocks))
    for n, b in enumerate(blocks):
        record(out, n + 1, b, materials)
    out.append(SEPARATOR)
    return "\n".join(out) + "\n"


def parameter_file(level, precision="9.900000e-06", iterations="000000010000"):
    assert len(precision) == 12 and len(iterations) == 12
    lines = [
        "1.21a: numero de version",
        SEPARATOR,
        "%12d: 0 = stationnaire 1 = instationnaire" % 0,
        "%12d: 0 = Jacobi 1, 1 = GaussSeidel, 2 = SOR" % 0,
        SEPARATOR,
        "%12s: precision sur la resolution matricielle (en %%)" % precision,
        "%12s: nombre maxi d iterations de convergence" % iterations,
        "%12s: parametre Omega" % "5.000000e-01",
        SEPARATOR,
        "%12d: type de maillage (0:manuel (r\xe9gulier), 1:automatic" % 1,
        "%12d: niveau de maillage" % level,
        SEPARATOR,
        "%12s: pas en temps de calcul" % "1.000000e+00",
        "%12s: temps maxi de calcul" % "1.800000e+02",
        "%12s: nombre de pas en temps de calcul" % "000000010000",
        "%12s:           pas en temps entre deux affichage Ecran" % "3.000000e+02",
        "%12s: nombre de pas en temps de calcul" % "000000010000",
        "%12s:           pas en temps entre deux sauvegardes" % "6.000000e+01",
        "%12s: nombre de pas en temps entre sauvegardes" % "000000010000",
        SEPARATOR,
    ]
    return "\n".join(lines) + "\n"


def grid_model(planes, material_of, exposure_of, average_of=None):
    """One block per present cell of a grid, as the modeler makes them.

    planes: three lists of plane coordinates (metres); material_of(i, j, k): a material or None
    for a removed cell; exposure_of(i, j, k, axis, side): the input of a face that no present
    cell touches; average_of(i, j, k, axis, side, input): the output of such a face, by default
    the one that collects its input. Blocks are listed newest first, as the modeler lists them:
    the last cell first.
    """
    counts = [len(p) - 1 for p in planes]

    def present(i, j, k):
        if not (0 <= i < counts[0] and 0 <= j < counts[1] and 0 <= k < counts[2]):
            return False
        return material_of(i, j, k) is not None

    blocks = []
    for k in range(counts[2]):
        for j in range(counts[1]):
            for i in range(counts[0]):
                m = material_of(i, j, k)
                if m is None:
                    continue
                cell = (i, j, k)
                inputs = []
                outputs = []
                for axis, side in RECORD_FACES:
                    other = list(cell)
                    other[axis] += 1 if side else -1
                    if present(*other):
                        inputs.append(NONE)
                        outputs.append(0)
                        continue
                    exposure = exposure_of(i, j, k, axis, side)
                    inputs.append(exposure)
                    if average_of:
                        outputs.append(average_of(i, j, k, axis, side, exposure))
                    else:
                        outputs.append(OUTPUT_OF_INPUT[exposure])
                origin = tuple(planes[a][cell[a]] for a in range(3))
                size = tuple(planes[a][cell[a] + 1] - planes[a][cell[a]] for a in range(3))
                blocks.append(Block(origin, size, m, cell, inputs, outputs))
    blocks.reverse()
    return blocks


def corner_exposure(i, j, k, axis, side):
    """The faces of a corner whose walls meet at the grid's low end: outside on the outer faces,
    inside towards the removed cells (the room), no flux on the cuts at the far ends."""
    cell = (i, j, k)
    if side == 0 and cell[axis] == 0:
        return OUTSIDE
    if side == 1 and cell[axis] == 0:
        return INSIDE
    return NONE


def corner(planes=None):
    planes = planes or [[0.0, 0.2, 1.0]] * 3

    def material(i, j, k):
        return None if min(i, j, k) >= 1 else CONCRETE

    return grid_model(planes, material, corner_exposure)


def slab():
    # x: balcony, wall, room; y: balcony width, the rest; z: below, slab, above.
    planes = [[-0.8, 0.0, 0.2, 1.2], [0.0, 0.6, 1.0], [0.0, 1.0, 1.2, 2.2]]

    def material(i, j, k):
        if i == 1:
            return BRICK
        if i == 2 and k == 1:
            return CONCRETE
        if i == 0 and k == 1 and j == 0:
            return CONCRETE
        return None

    def exposure(i, j, k, axis, side):
        if axis == 0:
            if i == 2:
                return NONE                     # the slab's cut in the room
            if i == 1:
                return OUTSIDE if side == 0 else INSIDE
            return OUTSIDE                      # the balcony's front
        if axis == 1:
            if i == 0 and side == 1:
                return OUTSIDE                  # the balcony's side
            return NONE                         # the cuts of the wall and the slab
        if i == 1:
            return NONE                         # the wall's cuts below and above
        return INSIDE if i == 2 else OUTSIDE    # the slab's faces, the balcony's faces

    return grid_model(planes, material, exposure)


def bar_planes():
    return [[0.0, 0.15, 0.27], [0.0, 0.24, 0.26, 0.5], [0.0, 0.24, 0.26, 0.5]]


def bar():
    def material(i, j, k):
        if i == 0:
            return CONCRETE
        return STEEL if (j, k) == (1, 1) else INSULATION

    def exposure(i, j, k, axis, side):
        if axis == 0:
            return INSIDE if side == 0 else IMPOSED
        return NONE

    return grid_model(bar_planes(), material, exposure)


def bridge_planes():
    third = [0.0, 0.333, 0.666, 0.999]
    return [third, third, third]


def bridge_material(i, j, k):
    if i == 1:
        return CONCRETE if (j, k) == (1, 1) else INSULATION
    return CONCRETE


def bridge_exposure(i, j, k, axis, side):
    if axis == 0:
        return INSIDE if side == 0 else OUTSIDE
    return NONE


def bridge():
    return grid_model(bridge_planes(), bridge_material, bridge_exposure)


def bridge7():
    t = bridge_planes()[0]
    wall_in = [INSIDE, NONE, NONE, NONE, NONE, NONE]
    wall_out = [NONE, OUTSIDE, NONE, NONE, NONE, NONE]
    blocks = [Block((t[0], t[0], t[0]), (t[1], t[3], t[3]), CONCRETE, (0, 0, 0), wall_in)]
    # The middle layer: two full-height strips beside the plug, the pieces below and above it,
    # and the plug itself.
    middle = [
        ((t[1], t[0], t[0]), (t[1], t[1], t[3]), INSULATION, (1, 0, 0)),
        ((t[1], t[2], t[0]), (t[1], t[1], t[3]), INSULATION, (1, 2, 0)),
        ((t[1], t[1], t[0]), (t[1], t[1], t[1]), INSULATION, (1, 1, 0)),
        ((t[1], t[1], t[2]), (t[1], t[1], t[1]), INSULATION, (1, 1, 2)),
        ((t[1], t[1], t[1]), (t[1], t[1], t[1]), CONCRETE, (1, 1, 1)),
    ]
    for origin, size, m, index in middle:
        blocks.append(Block(origin, size, m, index))
    blocks.append(Block((t[2], t[0], t[0]), (t[1], t[3], t[3]), CONCRETE, (2, 0, 0), wall_out))
    return blocks


def grid(n):
    """n x n x n cells of 1 m x 1 m x 1 m: concrete, insulation, brick in thirds along x, a steel
    anchor through the insulation in the middle of the wall."""
    planes = [[a / n for a in range(n + 1)]] * 3
    c = n // 2

    def material(i, j, k):
        layer = 3 * i // n
        if layer == 1:
            return STEEL if (j, k) == (c, c) else INSULATION
        return CONCRETE if layer == 0 else BRICK

    def exposure(i, j, k, axis, side):
        if axis == 0:
            return INSIDE if side == 0 else OUTSIDE
        return NONE

    return grid_model(planes, material, exposure)


def pin(split=False):
    """Insulation 100 mm thick over 100 x 100 mm with a steel pin of 5 x 5 mm through its middle;
    interior on the X- faces, exterior on the X+ faces, the cut sides without flux."""
    yz = [0.0, 0.0475, 0.0525, 0.1]
    through = [INSIDE, OUTSIDE, NONE, NONE, NONE, NONE]
    blocks = []
    for k in range(3):
        for j in range(3):
            if (j, k) == (1, 1):
                continue
            origin = (0.0, yz[j], yz[k])
            size = (0.1, yz[j + 1] - yz[j], yz[k + 1] - yz[k])
            blocks.append(Block(origin, size, INSULATION, (0, j, k), list(through)))
    side = yz[2] - yz[1]
    if split:
        blocks.append(Block((0.0, yz[1], yz[1]), (0.05, side, side), STEEL, (0, 1, 1),
                            [INSIDE, NONE, NONE, NONE, NONE, NONE]))
        blocks.append(Block((0.05, yz[1], yz[1]), (0.05, side, side), STEEL, (1, 1, 1),
                            [NONE, OUTSIDE, NONE, NONE, NONE, NONE]))
    else:
        blocks.append(Block((0.0, yz[1], yz[1]), (0.1, side, side), STEEL, (0, 1, 1), list(through)))
    return blocks


def lcorner():
    planes = [[0.0, 0.2, 1.0], [0.0, 0.2, 1.0], [0.0, 1.0]]

    def material(i, j, k):
        return None if (i, j) == (1, 1) else CONCRETE

    def exposure(i, j, k, axis, side):
        return NONE if axis == 2 else corner_exposure(i, j, k, axis, side)  # uniform along z

    return grid_model(planes, material, exposure)


def slab_bridge():
    # x: the slab in the room (cut at -0.5, divided at -0.25), the concrete wall, its
    # insulation, the balcony; y: one metre of it; z: the wall below, the slab, the wall above,
    # each part of the wall divided once.
    planes = [[-0.5, -0.25, 0.0, 0.15, 0.25, 0.55], [0.0, 1.0], [0.0, 0.15, 0.3, 0.5, 0.65, 0.8]]
    slab = 2

    def material(i, j, k):
        if i == 2:
            return CONCRETE
        if i == 3:
            return CONCRETE if k == slab else INSULATION
        return CONCRETE if k == slab else None

    def exposure(i, j, k, axis, side):
        if axis == 0:
            if side == 1:
                return OUTSIDE              # the insulation's face, the balcony's front
            return INSIDE if i == 2 else NONE  # the wall's inside face; the slab's cut
        if axis == 1:
            return NONE                     # one metre out of a long slab
        if k == 0 and side == 0 or k == 4 and side == 1:
            return NONE                     # the wall's cuts below and above
        return INSIDE if i < 2 else OUTSIDE  # the slab in the room, the balcony

    return grid_model(planes, material, exposure)


def interface():
    # x: from the room to the facade, divided at mid-length; y: one metre; z: the insulation,
    # the screed on it. The faces below and above are cuts without flux.
    planes = [[0.0, 0.2, 0.4], [0.0, 1.0], [0.0, 0.1, 0.15]]

    def material(i, j, k):
        return INSULATION if k == 0 else CONCRETE

    def exposure(i, j, k, axis, side):
        if axis == 0:
            return INSIDE if side == 0 else OUTSIDE
        return NONE

    def average(i, j, k, axis, side, exposure):
        if k == 0 and exposure != NONE:
            return OWN_A if exposure == INSIDE else OWN_B  # the insulation's two ends
        return OUTPUT_OF_INPUT[exposure]

    return grid_model(planes, material, exposure, average)


def corner_one():
    return corner([[0.0, 0.2, 0.3, 0.4]] * 3)


def pin_wall(split=False):
    # x: the concrete wall, the insulation; y and z: the pin's 5 mm in the middle of 100 mm,
    # cut on both sides without flux (a pin every 100 mm in both directions).
    across = [0.0, 0.0475, 0.0525, 0.1]
    along_y = [0.0, 0.0475, 0.05, 0.0525, 0.1] if split else across
    planes = [[0.0, 0.15, 0.25], along_y, across]
    pin_rows = (1, 2) if split else (1,)

    def is_pin(i, j, k):
        return i == 1 and j in pin_rows and k == 1

    def material(i, j, k):
        if i == 0:
            return CONCRETE
        return STEEL if is_pin(i, j, k) else INSULATION

    def exposure(i, j, k, axis, side):
        if axis == 0:
            return INSIDE if side == 0 else IMPOSED
        return NONE

    def average(i, j, k, axis, side, exposure):
        if is_pin(i, j, k) and exposure == IMPOSED:
            return OWN_A
        return OUTPUT_OF_INPUT[exposure]

    return grid_model(planes, material, exposure, average)


def corner_three():
    # x: the brick wall (0.2), the rooms; y: the wall of insulation (0.1) and concrete (0.1),
    # the rooms; z: the room below at 5 C, the concrete slab (0.2), the room above at 20 C.
    # The rooms are divided once along each axis; the model is cut without flux at its far ends.
    planes = [[0.0, 0.2, 0.3, 0.45], [0.0, 0.1, 0.2, 0.3, 0.45], [0.0, 0.1, 0.25, 0.45, 0.6, 0.7]]
    below, slab = (0, 1), 2

    def material(i, j, k):
        if i == 0:
            return BRICK
        if j == 0:
            return INSULATION
        if j == 1 or k == slab:
            return CONCRETE
        return None                         # a room

    def exposure(i, j, k, axis, side):
        cell = (i, j, k)
        if axis == 2 and (side == 0 and k == 0 or side == 1 and k == len(planes[2]) - 2):
            return NONE                     # the cuts below and above
        if side == 0 and cell[axis] == 0:
            return OUTSIDE                  # the two outer faces
        if side == 1 and cell[axis] == len(planes[axis]) - 2:
            return NONE                     # the cuts at the far ends of the walls
        other = list(cell)
        other[axis] += 1 if side else -1
        return SECOND_ROOM if other[2] in below else INSIDE

    return grid_model(planes, material, exposure)


def plate_wall():
    # x: the concrete wall, the insulation, the plate's part in the exterior; y: one metre of a
    # long plate; z: the wall below the plate, the plate, the wall above, cut without flux at both
    # ends.
    planes = [[0.0, 0.15, 0.25, 0.35], [0.0, 1.0], [0.0, 0.295, 0.305, 0.6]]
    plate = 1

    def material(i, j, k):
        if i == 0:
            return CONCRETE
        if k == plate:
            return STEEL
        return INSULATION if i == 1 else None

    def exposure(i, j, k, axis, side):
        if axis == 0:
            return INSIDE if side == 0 else OUTSIDE
        if axis == 2 and i == 2:
            return OUTSIDE                  # the plate's faces in the exterior
        return NONE                         # the cuts

    def average(i, j, k, axis, side, exposure):
        if i == 2 and exposure == OUTSIDE:
            return OWN_A
        return OUTPUT_OF_INPUT[exposure]

    return grid_model(planes, material, exposure, average)


MODELS = {
    "corner": corner,
    "slab": slab,
    "bar": bar,
    "bridge": bridge,
    "bridge7": bridge7,
    "pin": pin,
    "pin_split": lambda: pin(split=True),
    "lcorner": lcorner,
    "slab_bridge": slab_bridge,
    "interface": interface,
    "corner_one": corner_one,
    "pin_wall": pin_wall,
    "pin_wall_split": lambda: pin_wall(split=True),
    "corner_three": corner_three,
    "plate_wall": plate_wall,
}
# The models that carry the second room and the two averages of their own.
VALIDATION_MODELS = {"slab_bridge", "interface", "corner_one", "pin_wall", "pin_wall_split", "corner_three",
                     "plate_wall"}


# The thin metal layers: a section of a lining, 200 mm wide and 1 m deep, 20 mm of plaster on the
# room side, then 100 mm of insulation crossed at one side by a metal fin through its thickness;
# the room at 20 C (h 7.69), the exterior at 0 C (h 25), the other faces without flux. One block
# per cell of the modeler's grid: the plaster is divided where the fin starts.
LAYER_METALS = {
    "al": ("230", "2700", "900", "Aluminium"),
    "steel": ("50", "7800", "450", "Acier"),
    "cu": ("380", "8900", "385", "Cuivre"),
}
LAYER_THICKNESSES = {"1mm": 0.001, "1_5mm": 0.0015, "2mm": 0.002, "5mm": 0.005}
LAYER_INPUTS = [
    ("NH", "0", "10000000000", "0", "Flux Nul"),
    ("PT", "0", "7.69", "20", "Interieur"),
    ("PT", "0", "25", "0", "Exterieur"),
]
LAYER_OUTPUTS = ["NO", "MF", "MF"]


def layer(metal, thickness):
    """Returns the blocks and the materials of a thin-layer model."""
    materials = [("0.5", "1000", "1000", "Platre"), ("0.03", "30", "1400", "Isolant"), LAYER_METALS[metal]]
    plaster, insulation, fin = range(3)
    t = thickness
    room, exterior = 1, 2
    # Record order X-, X+, Y-, Y+, Z-, Z+; outputs: 1 the room's faces, 2 the exterior's.
    blocks = [
        Block((0.0, 0.0, 0.0), (t, 1.0, 0.02), plaster, (0, 0, 0), [NONE] * 4 + [room, NONE], [0] * 4 + [1, 0]),
        Block((t, 0.0, 0.0), (0.2 - t, 1.0, 0.02), plaster, (1, 0, 0), [NONE] * 4 + [room, NONE], [0] * 4 + [1, 0]),
        Block((0.0, 0.0, 0.02), (t, 1.0, 0.1), fin, (0, 0, 1), [NONE] * 5 + [exterior], [0] * 5 + [2]),
        Block((t, 0.0, 0.02), (0.2 - t, 1.0, 0.1), insulation, (1, 0, 1), [NONE] * 5 + [exterior], [0] * 5 + [2]),
    ]
    # Newest first, as the modeler lists its cells.
    return list(reversed(blocks)), materials


LAYER_MODELS = {
    "layer_%s_%s" % (metal, name): (metal, t) for metal in LAYER_METALS for name, t in LAYER_THICKNESSES.items()
}


def write(base, blocks, level, precision="9.900000e-06", iterations="000000010000", validation=False,
          layer_materials=None):
    os.makedirs(os.path.dirname(os.path.abspath(base)), exist_ok=True)
    with open(base + ".don", "w", encoding="latin-1", newline="\n") as f:
        if layer_materials:
            f.write(data_file(blocks, inputs=LAYER_INPUTS, outputs=LAYER_OUTPUTS, materials=layer_materials))
        elif validation:
            f.write(data_file(blocks, inputs=VALIDATION_INPUTS, outputs=VALIDATION_OUTPUTS))
        else:
            f.write(data_file(blocks))
    with open(base + ".par", "w", encoding="latin-1", newline="\n") as f:
        f.write(parameter_file(level, precision, iterations))


def series(folder, wall_levels=range(9), grids=(5, 10, 20, 30)):
    """The benchmark series; returns [(name, base)]."""
    made = []
    for level in wall_levels:
        base = os.path.join(folder, "wall_L%d" % level, "sample1")
        write(base, bar(), level)
        made.append(("wall_L%d" % level, base))
    for n in grids:
        base = os.path.join(folder, "grid_n%d" % n, "sample1")
        write(base, grid(n), 0)
        made.append(("grid_n%d" % n, base))
    return made


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("model", choices=sorted(MODELS) + sorted(LAYER_MODELS) + ["grid", "series"])
    parser.add_argument("base", help="base path of the two files (a folder for 'series')")
    parser.add_argument("--level", type=int, default=2)
    parser.add_argument("--precision", default="9.900000e-06", help="twelve characters, e.g. 1.000000e-06")
    parser.add_argument("--iterations", default="000000010000", help="twelve characters")
    parser.add_argument("--n", type=int, default=10, help="cells per axis of a grid")
    args = parser.parse_args(argv)
    if args.model == "series":
        for name, base in series(args.base):
            print(name, base)
        return 0
    if args.model in LAYER_MODELS:
        blocks, materials = layer(*LAYER_MODELS[args.model])
        write(args.base, blocks, args.level, args.precision, args.iterations, layer_materials=materials)
        return 0
    blocks = grid(args.n) if args.model == "grid" else MODELS[args.model]()
    write(args.base, blocks, args.level, args.precision, args.iterations, args.model in VALIDATION_MODELS)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
