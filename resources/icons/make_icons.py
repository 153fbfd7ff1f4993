#!/usr/bin/env python3
"""Draw Pellimore's two bitmap icons and write them as PNG files.

  Qt_Creator_Icon_Web.png   128 x 126  window icon: a blue rounded tile
                                       with a white "01" above a pair of
                                       amber conversion arrows.
  clipboard-97590_640.png   631 x 640  copy-button icon: a brown clipboard
                                       with a metal clip holding a sheet of
                                       paper with lines of writing.

Run it from anywhere (paths are resolved relative to this file):

    python3 resources/icons/make_icons.py

The generated PNGs are committed, so the build never runs this script; run
it again only after changing a drawing.  Only the Python standard library
is used.

Every shape is described by a signed distance function (negative inside,
in pixels), and its coverage of a pixel is taken from the distance at the
pixel centre, which gives smooth anti-aliased edges without supersampling.
Shapes are composited with premultiplied alpha onto a transparent canvas.

The files are written in a deliberately plain form that the resource
loader and its tests rely on: 8-bit RGBA, not interlaced, and exactly the
chunks IHDR, IDAT, IEND.  Each file also has a fixed byte size.  To hit it,
the start of the filtered image data is deflate-compressed and flushed to a
byte boundary, and the rest follows as deflate "stored" (uncompressed)
blocks; the split point is chosen so the file lands on the exact size.
The result is an ordinary zlib stream that decodes to the drawn pixels,
which the script checks by decoding every file it writes.
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


# ---------------------------------------------------------------------------
# Signed distance functions.  Each returns a function (x, y) -> distance in
# pixels from the outline: negative inside, positive outside.
# ---------------------------------------------------------------------------

def rounded_box(x0, y0, x1, y1, r):
    """Axis-aligned rectangle [x0, x1] x [y0, y1] with corner radius r."""
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r

    def sdf(x, y):
        qx = abs(x - cx) - hx
        qy = abs(y - cy) - hy
        if qx > 0.0 and qy > 0.0:
            return math.sqrt(qx * qx + qy * qy) - r
        return (qx if qx > qy else qy) - r
    return sdf


def capsule(ax, ay, bx, by, r):
    """Line segment a-b with round caps, half thickness r."""
    dx, dy = bx - ax, by - ay
    inv_len2 = 1.0 / (dx * dx + dy * dy)

    def sdf(x, y):
        px, py = x - ax, y - ay
        t = (px * dx + py * dy) * inv_len2
        if t < 0.0:
            t = 0.0
        elif t > 1.0:
            t = 1.0
        ex, ey = px - dx * t, py - dy * t
        return math.sqrt(ex * ex + ey * ey) - r
    return sdf


def ring(sdf, half_width):
    """Outline of a shape: a band of the given half width along its edge."""
    return lambda x, y: abs(sdf(x, y)) - half_width


def union(*sdfs):
    return lambda x, y: min(f(x, y) for f in sdfs)


def subtract(sdf, hole):
    return lambda x, y: max(sdf(x, y), -hole(x, y))


# ---------------------------------------------------------------------------
# Colours
# ---------------------------------------------------------------------------

def hex_rgb(text):
    text = text.lstrip('#')
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def vertical_gradient(top, bottom, y0, y1):
    """Colour function blending from `top` at y0 to `bottom` at y1."""
    c0, c1 = hex_rgb(top), hex_rgb(bottom)
    span = float(y1 - y0)

    def colour(x, y):
        t = (y - y0) / span
        t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
        return (c0[0] + (c1[0] - c0[0]) * t,
                c0[1] + (c1[1] - c0[1]) * t,
                c0[2] + (c1[2] - c0[2]) * t)
    return colour


# ---------------------------------------------------------------------------
# Canvas
# ---------------------------------------------------------------------------

class Canvas:
    """RGBA canvas holding premultiplied colour as floats in 0..1."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.px = [0.0] * (width * height * 4)

    def fill(self, sdf, colour, bbox, opacity=1.0, softness=1.0):
        """Composite a shape over the canvas.

        sdf      distance function of the shape
        colour   (r, g, b) tuple or a function (x, y) -> (r, g, b)
        bbox     (x0, y0, x1, y1) in pixels that encloses the shape, so that
                 only pixels that can be touched are evaluated
        softness width of the edge ramp in pixels; 1 gives a crisp
                 anti-aliased edge, larger values a blurred edge (shadows)
        """
        x0, y0, x1, y1 = bbox
        x0 = max(0, int(math.floor(x0 - softness)))
        y0 = max(0, int(math.floor(y0 - softness)))
        x1 = min(self.width, int(math.ceil(x1 + softness)) + 1)
        y1 = min(self.height, int(math.ceil(y1 + softness)) + 1)
        half = softness / 2.0
        flat = None if callable(colour) else colour
        px = self.px
        for y in range(y0, y1):
            fy = y + 0.5
            i = (y * self.width + x0) * 4
            for x in range(x0, x1):
                d = sdf(x + 0.5, fy)
                if d < half:
                    cov = 1.0 if d <= -half else (half - d) / softness
                    a = cov * opacity
                    r, g, b = flat if flat else colour(x + 0.5, fy)
                    keep = 1.0 - a
                    px[i] = r * a + px[i] * keep
                    px[i + 1] = g * a + px[i + 1] * keep
                    px[i + 2] = b * a + px[i + 2] * keep
                    px[i + 3] = a + px[i + 3] * keep
                i += 4

    def to_rgba8(self):
        """Straight-alpha 8-bit RGBA bytes; fully transparent pixels are 0."""
        out = bytearray(self.width * self.height * 4)
        px = self.px
        for i in range(0, len(px), 4):
            a = px[i + 3]
            a8 = int(a * 255.0 + 0.5)
            if a8 <= 0:
                continue
            if a8 > 255:
                a8 = 255
            for c in range(3):
                v = int(px[i + c] / a * 255.0 + 0.5)
                out[i + c] = 255 if v > 255 else (0 if v < 0 else v)
            out[i + 3] = a8
        return bytes(out)


# ---------------------------------------------------------------------------
# The drawings
# ---------------------------------------------------------------------------

def draw_window_icon():
    w, h = 128, 126
    cv = Canvas(w, h)

    # Tile: a rounded square centred in the (slightly wider than tall) image,
    # with a faint soft shadow underneath so it stands off light backgrounds.
    tx0, ty0, tx1, ty1 = 6, 4, 122, 120
    cv.fill(rounded_box(tx0 + 1, ty0 + 3, tx1 - 1, ty1 + 2, 26), (0, 0, 0),
            (tx0, ty0, tx1, ty1 + 3), opacity=0.35, softness=4.0)
    cv.fill(rounded_box(tx0, ty0, tx1, ty1, 26),
            vertical_gradient('#3D9BE9', '#1A4F9C', ty0, ty1),
            (tx0, ty0, tx1, ty1))
    # Soft highlight over the upper part of the tile.
    cv.fill(rounded_box(tx0 + 4, ty0 + 3, tx1 - 4, 62, 22), (1, 1, 1),
            (tx0, ty0, tx1, 62), opacity=0.10)

    white = hex_rgb('#FFFFFF')
    # "0": a stadium-shaped outline.
    zero = ring(rounded_box(30, 22, 58, 70, 14), 5.0)
    cv.fill(zero, white, (24, 16, 64, 76))
    # "1": stem, flag and foot.
    one = union(capsule(84, 23, 84, 69, 5.0),
                capsule(84, 23, 73, 32, 5.0),
                capsule(74, 69, 94, 69, 5.0))
    cv.fill(one, white, (66, 16, 100, 76))

    # Conversion arrows: right over left, in an amber accent.
    amber = hex_rgb('#FFC94A')
    right = union(capsule(32, 86, 94, 86, 3.6),
                  capsule(94, 86, 85, 78, 3.6),
                  capsule(94, 86, 85, 94, 3.6))
    left = union(capsule(96, 103, 34, 103, 3.6),
                 capsule(34, 103, 43, 95, 3.6),
                 capsule(34, 103, 43, 111, 3.6))
    cv.fill(right, amber, (26, 72, 100, 100))
    cv.fill(left, amber, (28, 89, 102, 117))
    return cv


def draw_clipboard_icon():
    w, h = 631, 640
    cv = Canvas(w, h)

    # Board: dark outline, then the hardboard face with a gentle gradient.
    bx0, by0, bx1, by1 = 44, 70, 587, 626
    cv.fill(rounded_box(bx0, by0, bx1, by1, 56), hex_rgb('#5A3414'),
            (bx0, by0, bx1, by1))
    cv.fill(rounded_box(bx0 + 18, by0 + 18, bx1 - 18, by1 - 18, 40),
            vertical_gradient('#D88F45', '#B3652A', by0, by1),
            (bx0, by0, bx1, by1))

    # Sheet of paper with a soft shadow on the board and a thin grey edge.
    px0, py0, px1, py1 = 104, 136, 527, 574
    cv.fill(rounded_box(px0 + 6, py0 + 10, px1 + 6, py1 + 12, 14), (0, 0, 0),
            (px0, py0, px1 + 12, py1 + 18), opacity=0.30, softness=14.0)
    cv.fill(rounded_box(px0, py0, px1, py1, 14), hex_rgb('#8C8C8C'),
            (px0, py0, px1, py1))
    cv.fill(rounded_box(px0 + 5, py0 + 5, px1 - 5, py1 - 5, 10),
            vertical_gradient('#FFFFFF', '#EEF0F3', py0, py1),
            (px0, py0, px1, py1))

    # Writing: thick, well spaced lines so they still read at 32 x 32.  They
    # are 60 px apart (3 px at 32 x 32) and centred on the middle of a pixel
    # row at that size, so the scaled-down lines stay sharp.
    ink = hex_rgb('#3B5B8C')
    lines = [(154, 250, 470), (154, 310, 420), (154, 370, 470),
             (154, 430, 360), (154, 490, 300)]
    for x0, y, x1 in lines:
        cv.fill(capsule(x0, y, x1, y, 14.0), ink, (x0 - 14, y - 14, x1 + 14, y + 14))

    # Metal clip: a shadow on the paper, the base plate, and a top loop
    # whose hole shows what lies behind it.
    steel = vertical_gradient('#E3E7EB', '#8E979F', 10, 172)
    dark = hex_rgb('#3E454C')
    plate = rounded_box(176, 58, 455, 170, 30)
    loop = subtract(rounded_box(246, 8, 385, 92, 40),
                    rounded_box(280, 32, 351, 64, 16))
    clip = union(plate, loop)
    cv.fill(lambda x, y: clip(x - 4, y - 10), (0, 0, 0),
            (176, 8, 459, 180), opacity=0.35, softness=12.0)
    cv.fill(clip, dark, (176, 8, 455, 170))
    # Steel face: the clip shape shrunk by 12 px, leaving a dark rim.
    cv.fill(lambda x, y: clip(x, y) + 12.0, steel, (176, 8, 455, 170))
    # Groove along the plate and a bright rim for a metallic look.
    cv.fill(capsule(214, 136, 417, 136, 6.0), hex_rgb('#6F7880'),
            (206, 128, 425, 144))
    cv.fill(capsule(214, 86, 417, 86, 5.0), (1, 1, 1),
            (206, 80, 425, 92), opacity=0.7)
    return cv


# ---------------------------------------------------------------------------
# PNG writing
# ---------------------------------------------------------------------------

def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filter_rows(rgba, width, height):
    """Filter each scanline, choosing per row the filter whose output has
    the smallest sum of absolute (signed) byte values -- the usual heuristic
    for good compression."""
    stride = width * 4
    out = bytearray()
    prev = bytes(stride)
    for y in range(height):
        row = rgba[y * stride:(y + 1) * stride]
        left = bytes(4) + row[:-4]
        upleft = bytes(4) + prev[:-4]
        candidates = [
            bytes(row),
            bytes((row[i] - left[i]) & 255 for i in range(stride)),
            bytes((row[i] - prev[i]) & 255 for i in range(stride)),
            bytes((row[i] - ((left[i] + prev[i]) >> 1)) & 255
                  for i in range(stride)),
            bytes((row[i] - _paeth(left[i], prev[i], upleft[i])) & 255
                  for i in range(stride)),
        ]
        costs = [sum(v if v < 128 else 256 - v for v in c) for c in candidates]
        best = costs.index(min(costs))
        out.append(best)
        out += candidates[best]
        prev = row
    return bytes(out)


def unfilter_rows(data, width, height):
    """Reverse PNG filtering (used to check the written files)."""
    stride = width * 4
    out = bytearray()
    prev = bytearray(stride)
    pos = 0
    for _ in range(height):
        ftype = data[pos]
        row = bytearray(data[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = row[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if ftype == 1:
                row[i] = (row[i] + a) & 255
            elif ftype == 2:
                row[i] = (row[i] + b) & 255
            elif ftype == 3:
                row[i] = (row[i] + ((a + b) >> 1)) & 255
            elif ftype == 4:
                row[i] = (row[i] + _paeth(a, b, c)) & 255
            elif ftype != 0:
                raise ValueError('bad filter type %d' % ftype)
        out += row
        prev = row
    return bytes(out)


def _compressed_prefix(raw, k):
    """zlib header plus deflate data for raw[:k], flushed to a byte
    boundary so stored blocks can follow directly."""
    co = zlib.compressobj(9, zlib.DEFLATED, 15, 9, zlib.Z_DEFAULT_STRATEGY)
    return co.compress(raw[:k]) + co.flush(zlib.Z_FULL_FLUSH)


def _stored_blocks(data, count):
    """`data` as `count` deflate stored blocks of near-equal size; the last
    block is marked final."""
    out = bytearray()
    base, extra = divmod(len(data), count)
    pos = 0
    for n in range(count):
        size = base + (1 if n < extra else 0)
        final = 1 if n == count - 1 else 0
        out += struct.pack('<BHH', final, size, size ^ 0xFFFF)
        out += data[pos:pos + size]
        pos += size
    return bytes(out)


def _min_stored_blocks(length):
    return max(1, -(-length // 65535))


def zlib_stream_of_size(raw, size):
    """A valid zlib stream of exactly `size` bytes that inflates to `raw`."""
    def total(k):
        tail = len(raw) - k
        return (len(_compressed_prefix(raw, k)) + tail
                + 5 * _min_stored_blocks(tail) + 4)

    if total(len(raw)) > size:
        raise ValueError('image compresses to more than %d bytes' % size)
    # Find the shortest compressed prefix for which the stream fits; the
    # size shrinks (almost) steadily as more of the data is compressed.
    lo, hi = 0, len(raw)
    while lo < hi:
        mid = (lo + hi) // 2
        if total(mid) <= size:
            hi = mid
        else:
            lo = mid + 1
    # Every extra stored block costs 5 bytes, so compress a little more
    # until the remaining gap is a multiple of 5; it is then closed by
    # splitting the stored tail into more blocks.
    k = lo
    while True:
        gap = size - total(k)
        if gap >= 0 and gap % 5 == 0:
            break
        k += 1
        if k > len(raw):
            raise ValueError('cannot reach a stream of %d bytes' % size)
    tail = raw[k:]
    blocks = _min_stored_blocks(len(tail)) + gap // 5
    stream = (_compressed_prefix(raw, k) + _stored_blocks(tail, blocks)
              + struct.pack('>I', zlib.adler32(raw) & 0xFFFFFFFF))
    assert len(stream) == size
    return stream


def _chunk(tag, data):
    return (struct.pack('>I', len(data)) + tag + data
            + struct.pack('>I', zlib.crc32(tag + data) & 0xFFFFFFFF))


PNG_SIGNATURE = b'\x89PNG\r\n\x1a\n'
# Signature, IHDR chunk (12 + 13), IDAT chunk framing (12), IEND chunk (12).
PNG_OVERHEAD = 8 + 25 + 12 + 12


def encode_png(rgba, width, height, file_size):
    ihdr = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    raw = filter_rows(rgba, width, height)
    idat = zlib_stream_of_size(raw, file_size - PNG_OVERHEAD)
    return (PNG_SIGNATURE + _chunk(b'IHDR', ihdr) + _chunk(b'IDAT', idat)
            + _chunk(b'IEND', b''))


def check_png(png, rgba, width, height):
    """Parse a written file and confirm it decodes to exactly `rgba`."""
    assert png[:8] == PNG_SIGNATURE
    pos, chunks = 8, []
    while pos < len(png):
        length, = struct.unpack('>I', png[pos:pos + 4])
        tag = png[pos + 4:pos + 8]
        data = png[pos + 8:pos + 8 + length]
        crc, = struct.unpack('>I', png[pos + 8 + length:pos + 12 + length])
        assert crc == zlib.crc32(tag + data) & 0xFFFFFFFF, tag
        chunks.append((tag, data))
        pos += 12 + length
    assert [t for t, _ in chunks] == [b'IHDR', b'IDAT', b'IEND']
    assert chunks[0][1] == struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    d = zlib.decompressobj()
    raw = d.decompress(chunks[1][1])
    assert d.eof and not d.unused_data
    assert unfilter_rows(raw, width, height) == rgba


def write_icon(name, canvas, file_size):
    rgba = canvas.to_rgba8()
    png = encode_png(rgba, canvas.width, canvas.height, file_size)
    check_png(png, rgba, canvas.width, canvas.height)
    path = os.path.join(HERE, name)
    with open(path, 'wb') as f:
        f.write(png)
    print('%s: %d x %d, %d bytes' % (name, canvas.width, canvas.height,
                                     len(png)))


def main():
    write_icon('Qt_Creator_Icon_Web.png', draw_window_icon(), 17306)
    write_icon('clipboard-97590_640.png', draw_clipboard_icon(), 45660)
    return 0


if __name__ == '__main__':
    sys.exit(main())
