"""Writes the smoke test's picture and sound: smoke.png (64 x 48, one opaque
colour) and smoke.wav (0.5 s of a 440 Hz tone, 44.1 kHz mono), for lame to turn
into smoke.mp3. Usage: make_assets.py FOLDER"""

import math
import struct
import sys
import wave
import zlib
from pathlib import Path

PICTURE_SIZE = (64, 48)
PICTURE_COLOUR = (230, 120, 30)  # the screenshot check looks for it in the middle
TONE_SECONDS = 0.5
RATE = 44100


def png(width, height, rgb):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    row = b"\x00" + bytes(rgb) * width  # filter 0, then the pixels
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(row * height)) + chunk(b"IEND", b""))


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "smoke.png").write_bytes(png(*PICTURE_SIZE, PICTURE_COLOUR))
    with wave.open(str(folder / "smoke.wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        count = int(TONE_SECONDS * RATE)
        out.writeframes(b"".join(
            struct.pack("<h", int(12000 * math.sin(2 * math.pi * 440 * i / RATE))) for i in range(count)))


if __name__ == "__main__":
    main()
