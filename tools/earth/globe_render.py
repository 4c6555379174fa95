"""The globe: where each pixel looks on the Earth, what it sees there, and its palette colour."""

import math

import cloud_field

SIZE = 100
# The disc: pixel (x, y) is on the globe when its centre lies within RADIUS of (CENTRE_X,
# CENTRE_Y). These values give rows 5-95 and columns 4-94, the top row 43-55 and the bottom row
# 44-55 wide.
CENTRE_X = 49.15
CENTRE_Y = 49.95
RADIUS = 45.45

# Above the tropical Atlantic: the Americas along the left limb, Africa and Europe to the right,
# Antarctica at the bottom.
VIEW_LATITUDE = 7.5
VIEW_LONGITUDE = -23.0
# The Americas are drawn this much further west than they lie, tapering to nothing across the
# mid-Atlantic, so that the ocean and its cloud bands get room between the two coasts.
AMERICAS_SHIFT = 13.0
SHIFT_FULL_EAST_OF = -170.0  # shift in full from here ...
SHIFT_FULL_WEST_OF = -60.0   # ... to here, then tapering to zero at
SHIFT_ZERO_AT = -22.0

SUBSAMPLES = 4  # per pixel side

# Palette indices.
BLACK, BLUE, GREEN, CYAN, BROWN, LIGHT_GREY, DARK_GREY = 0, 1, 2, 3, 6, 7, 8
LIGHT_BLUE, LIGHT_CYAN, WHITE = 9, 11, 15


class WorldMap:
    """An equirectangular map: column 0 at longitude -180, row 0 at latitude +90."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @classmethod
    def from_ppm(cls, source):
        if hasattr(source, "read"):
            data = source.read()
        else:
            with open(source, "rb") as ppm:
                data = ppm.read()
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos)
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise ValueError("the map must be a binary PPM (P6) with 8-bit samples")
        width, height = int(fields[1]), int(fields[2])
        pixels = data[pos + 1:pos + 1 + width * height * 3]
        if len(pixels) != width * height * 3:
            raise ValueError("the map's pixel data is short")
        return cls(width, height, pixels)

    def colour(self, latitude, longitude):
        u = int((longitude + 180.0) / 360.0 * self.width) % self.width
        v = min(self.height - 1, max(0, int((90.0 - latitude) / 180.0 * self.height)))
        i = (v * self.width + u) * 3
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]


def americas_shift(longitude):
    if SHIFT_FULL_EAST_OF <= longitude <= SHIFT_FULL_WEST_OF:
        return AMERICAS_SHIFT
    if SHIFT_FULL_WEST_OF < longitude < SHIFT_ZERO_AT:
        t = (SHIFT_ZERO_AT - longitude) / (SHIFT_ZERO_AT - SHIFT_FULL_WEST_OF)
        return AMERICAS_SHIFT * t * t * (3 - 2 * t)
    if -180.0 <= longitude < SHIFT_FULL_EAST_OF:
        return AMERICAS_SHIFT * (longitude + 180.0) / (SHIFT_FULL_EAST_OF + 180.0)
    return 0.0


def on_disc(x, y):
    return (x - CENTRE_X) ** 2 + (y - CENTRE_Y) ** 2 <= RADIUS * RADIUS


def globe_point(screen_x, screen_y):
    """Latitude, longitude and dusk() of a point of the picture."""
    vx = (screen_x - CENTRE_X) / RADIUS
    vy = -(screen_y - CENTRE_Y) / RADIUS
    reach = math.hypot(vx, vy)
    if reach > 1.0:  # a subsample of a rim pixel beyond the limb: take the limb
        vx, vy = vx / reach, vy / reach
    vz = math.sqrt(max(0.0, 1.0 - vx * vx - vy * vy))
    lowness = dusk(vx, vy, vz)
    lat0 = math.radians(VIEW_LATITUDE)
    sin_lat = vy * math.cos(lat0) + vz * math.sin(lat0)
    latitude = math.degrees(math.asin(max(-1.0, min(1.0, sin_lat))))
    east = math.atan2(vx, vz * math.cos(lat0) - vy * math.sin(lat0))
    longitude = (VIEW_LONGITUDE + math.degrees(east) + 180.0) % 360.0 - 180.0
    return latitude, longitude, lowness


# What a subsample sees.
OCEAN, SHALLOW, BROWN_LAND, GREEN_LAND, ICE, CLOUD, VEILED_WATER, VEILED_LAND = range(8)
THIN_CLOUD_COVER = 0.38  # from here to 0.5 the surface shows through a veil

# The sun stands in the east. Towards the western limb its light is low and reddened by the air
# it has crossed, and the forest there reads as dry land.
SUN_DIRECTION = (0.45, 0.2, 0.87)  # view space: right, up, towards the viewer
GREEN_RATIO = 1.0  # forest: less red than green in full light
REDDENING = 1.0  # how much more red the lowest light adds


def dusk(vx, vy, vz):
    """0 in full sunlight, rising to 1 where the sun is low."""
    sun = sum(v * s for v, s in zip((vx, vy, vz), SUN_DIRECTION))
    norm = math.sqrt(sum(s * s for s in SUN_DIRECTION))
    return max(0.0, min(1.0, (0.55 - sun / norm) / 0.22))


def surface_kind(rgb, lowness):
    r, g, b = rgb
    if b > r + 15 and b > g + 10:
        return SHALLOW if g > 70 else OCEAN
    light = (r + g + b) / 3
    if light > 190 and max(rgb) - min(rgb) < 50:
        return ICE
    if r * (1 + REDDENING * lowness) < GREEN_RATIO * g and light < 160:
        return GREEN_LAND
    return BROWN_LAND


def subsample_kinds(world, clouds, x, y):
    kinds = []
    for j in range(SUBSAMPLES):
        for i in range(SUBSAMPLES):
            sx = x + (i + 0.5) / SUBSAMPLES - 0.5
            sy = y + (j + 0.5) / SUBSAMPLES - 0.5
            latitude, longitude, lowness = globe_point(sx, sy)
            cover = clouds.cover(latitude, longitude)
            if cover > 0.5:
                kinds.append(CLOUD)
                continue
            source_longitude = longitude + americas_shift(longitude)
            rgb = world.colour(latitude, source_longitude)
            kind = surface_kind(rgb, lowness)
            if cover > THIN_CLOUD_COVER and kind != ICE:
                kind = VEILED_WATER if kind in (OCEAN, SHALLOW) else VEILED_LAND
            kinds.append(kind)
    return kinds


def pixel_colour(kinds):
    """The palette colour of a pixel from what its subsamples see.

    A pixel mostly of one thing takes that thing's colour; a pixel on a coast, a cloud edge or
    under a veil of cloud takes a colour between its parts, which scatters the other colours
    along the edges.
    """
    share = [kinds.count(kind) / len(kinds) for kind in range(8)]
    water = share[OCEAN] + share[SHALLOW]
    land = share[BROWN_LAND] + share[GREEN_LAND]
    white = share[ICE] + share[CLOUD]
    veil = share[VEILED_WATER] + share[VEILED_LAND]
    greener = share[GREEN_LAND] > share[BROWN_LAND]
    dominant = 0.7
    if water >= dominant:
        return CYAN if share[SHALLOW] > water / 2 else BLUE
    if land >= dominant:
        return GREEN if greener else BROWN
    if white >= dominant:
        return WHITE
    if white + veil >= dominant:
        if white >= 0.5:
            return WHITE
        return LIGHT_BLUE if share[VEILED_WATER] >= share[VEILED_LAND] else LIGHT_GREY
    if water + share[VEILED_WATER] >= dominant:
        return LIGHT_BLUE if share[VEILED_WATER] >= 0.3 else BLUE
    if land + share[VEILED_LAND] >= dominant:
        return LIGHT_GREY if share[VEILED_LAND] >= 0.6 else (GREEN if greener else BROWN)
    if white + veil < 0.3:  # a coast
        return CYAN if greener else DARK_GREY
    # The edge of a cloud or of the ice.
    return LIGHT_CYAN if water + share[VEILED_WATER] >= land + share[VEILED_LAND] else LIGHT_GREY


def render(world):
    clouds = cloud_field.CloudField()
    picture = [[BLACK] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            if on_disc(x, y):
                picture[y][x] = pixel_colour(subsample_kinds(world, clouds, x, y))
    # The thin blue edge of the air around the globe.
    for y in range(SIZE):
        for x in range(SIZE):
            if on_disc(x, y) and not all(on_disc(x + dx, y + dy)
                                         for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                picture[y][x] = BLUE
    return picture


def describe_shares(picture):
    counts = [0] * 16
    for row in picture:
        for colour in row:
            counts[colour] += 1
    total = SIZE * SIZE
    return "colour shares in per cent: " + " ".join(
        "%d:%.1f" % (c, 100.0 * counts[c] / total) for c in range(16) if counts[c])
