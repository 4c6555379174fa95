"""Procedural clouds: bands along chosen arcs, broken into streaks by value noise, and single
shower cells in the tropics.

Everything comes from integer hashes, so every run gives the same clouds.
"""

import math

# Each band follows an arc from its west end to its east end, bowed by its bend at the middle:
# (west longitude, east longitude, latitude at the west end, latitude at the east end, bend,
#  half width, strength). Longitudes and latitudes are as drawn.
BANDS = (
    (-105.0, -15.0, 22.0, 50.0, -6.0, 9.0, 1.0),    # North Atlantic storm track
    (-130.0, -60.0, 50.0, 64.0, 3.0, 5.0, 0.9),     # over Canada
    (-100.0, -5.0, -12.0, -44.0, 6.0, 9.0, 1.0),    # South Atlantic storm track
    (-180.0, 180.0, -57.0, -57.0, 0.0, 8.0, 1.1),   # Southern Ocean, against the ice
    (-85.0, -22.0, 12.0, 10.5, 0.0, 2.5, 0.9),      # the tropical rain belt
)
EDGE_DEGREES = 8.0  # how far a band fades in and out at its ends
MEANDER_DEGREES = 4.0  # how far a band's middle wanders from its arc
# Clouds in a band are drawn out along it: noise cells this long and this wide.
STREAK_LENGTH_DEGREES = 12.0
STREAK_WIDTH_DEGREES = 3.0
CONTRAST = 2.2  # how sharply the noise breaks a band into clouds and gaps

# Showers: single cells, each about a pixel across, one at a jittered
# place in every cell of a grid of SHOWER_GRID_DEGREES that its hash picks, within each field:
# (west, east, south, north, share of the grid cells that hold a cell).
SHOWER_FIELDS = (
    (-72.0, -26.0, 4.0, 14.0, 0.6),    # tropical showers
)
SHOWER_GRID_DEGREES = 5.0
SHOWER_RADIUS_DEGREES = 0.6


def _hash(ix, iy, iz):
    h = (ix * 374761393 + iy * 668265263 + iz * 2147483647) & 0xFFFFFFFF
    h = (h ^ (h >> 13)) * 1274126177 & 0xFFFFFFFF
    return (h ^ (h >> 16)) / 4294967295.0


def _smooth(t):
    return t * t * (3 - 2 * t)


def value_noise(px, py, pz):
    """Smoothly interpolated hash values at the integer lattice, in [0, 1]."""
    ix, iy, iz = math.floor(px), math.floor(py), math.floor(pz)
    fx, fy, fz = _smooth(px - ix), _smooth(py - iy), _smooth(pz - iz)
    total = 0.0
    for dz in (0, 1):
        for dy in (0, 1):
            for dx in (0, 1):
                weight = (fx if dx else 1 - fx) * (fy if dy else 1 - fy) * (fz if dz else 1 - fz)
                total += weight * _hash(ix + dx, iy + dy, iz + dz)
    return total


def fractal_noise(px, py, pz, octaves=4):
    total, amplitude, norm = 0.0, 1.0, 0.0
    for octave in range(octaves):
        f = 2 ** octave
        total += amplitude * value_noise(px * f + 17.3 * octave, py * f, pz * f)
        norm += amplitude
        amplitude *= 0.5
    return total / norm


def _ramp(distance):
    return max(0.0, min(1.0, distance / EDGE_DEGREES))


def _shower_cells():
    cells = []
    for field, (west, east, south, north, share) in enumerate(SHOWER_FIELDS):
        for row in range(int((north - south) / SHOWER_GRID_DEGREES)):
            for column in range(int((east - west) / SHOWER_GRID_DEGREES)):
                if _hash(column, row, 7 + 100 * field) >= share:
                    continue
                # Kept to the middle half of their grid cell, so that no two showers touch.
                jitter_lon = _hash(column, row, 11 + 100 * field) * 0.5 + 0.25
                jitter_lat = _hash(column, row, 13 + 100 * field) * 0.5 + 0.25
                cells.append((south + (row + jitter_lat) * SHOWER_GRID_DEGREES,
                              west + (column + jitter_lon) * SHOWER_GRID_DEGREES))
    return cells


class CloudField:
    def __init__(self):
        self.showers = _shower_cells()

    def shower(self, latitude, longitude):
        nearest = min((latitude - lat) ** 2 + ((longitude - lon) * math.cos(math.radians(lat))) ** 2
                      for lat, lon in self.showers)
        return 1.0 if nearest <= SHOWER_RADIUS_DEGREES ** 2 else 0.0

    def band_density(self, index, latitude, longitude):
        west, east, lat_west, lat_east, bend, half_width, strength = BANDS[index]
        if not west <= longitude <= east:
            return 0.0
        t = (longitude - west) / (east - west)
        wander = fractal_noise(longitude / 40.0, 0.5, 5.0 * index, octaves=2) - 0.5
        centre = (lat_west + (lat_east - lat_west) * t + bend * math.sin(math.pi * t)
                  + 2 * MEANDER_DEGREES * wander)
        across = (latitude - centre) / half_width
        whole = east - west >= 360
        along = 1.0 if whole else min(_ramp(longitude - west), _ramp(east - longitude))
        band = strength * math.exp(-across * across) * along
        if band < 0.05:
            return 0.0
        noise = fractal_noise(longitude / STREAK_LENGTH_DEGREES,
                              (latitude - centre) / STREAK_WIDTH_DEGREES, 10.0 * index + 0.5)
        contrast = max(0.0, min(1.0, 0.5 + CONTRAST * (noise - 0.5)))
        return band * (0.2 + 0.8 * contrast)

    def cover(self, latitude, longitude):
        """Cloud density at a place: above 0.5 cloud, a little below it thin cloud."""
        density = self.shower(latitude, longitude)
        for index in range(len(BANDS)):
            density = max(density, self.band_density(index, latitude, longitude))
        return density
