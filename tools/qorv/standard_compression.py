"""An encoder for the compression that the UEFI standard defines: LZ77 matches in Huffman codes."""

import heapq
import struct
from collections import Counter

_WINDOW = 8191
_SHORTEST_MATCH = 3
_LONGEST_MATCH = 256
_FIRST_MATCH_SYMBOL = 256
_BLOCK_SYMBOLS = 0xFFFF
_LONGEST_CODE = 16


def _bits(value, width):
    return format(value, f"0{width}b") if width else ""


def _tokens(data):
    """Yields (symbol, distance - 1); a literal has None for the latter."""
    latest = {}
    at = 0
    while at < len(data):
        key = data[at : at + _SHORTEST_MATCH]
        start, latest[key] = latest.get(key), at
        if start is None or at - start > _WINDOW:
            yield data[at], None
            at += 1
            continue
        length, most = _SHORTEST_MATCH, min(_LONGEST_MATCH, len(data) - at)
        while length < most and data[start + length] == data[at + length]:
            length += 1
        yield _FIRST_MATCH_SYMBOL + length - _SHORTEST_MATCH, at - start - 1
        at += length


def _code_lengths(symbols):
    """By symbol. Symbols 0 and 1 always get a code, so that none is the only one."""
    counts = Counter([0, 1, *symbols])
    while True:
        lengths = [0] * (max(counts) + 1)
        trees = sorted((count, [symbol]) for symbol, count in counts.items())
        while len(trees) > 1:
            (weight, members), (more, others) = heapq.heappop(trees), heapq.heappop(trees)
            for symbol in members + others:
                lengths[symbol] += 1
            heapq.heappush(trees, (weight + more, members + others))
        if max(lengths) <= _LONGEST_CODE:
            return lengths
        counts = {symbol: (count + 1) // 2 for symbol, count in counts.items()}


def _codes(lengths):
    codes, code, width = {}, 0, 0
    for length, symbol in sorted((n, symbol) for symbol, n in enumerate(lengths) if n):
        code, width = code << (length - width), length
        codes[symbol] = _bits(code, width)
        code += 1
    return codes


def _small_lengths(lengths):
    return [_bits(n, 3) if n < 7 else "1" * (n - 4) + "0" for n in lengths]


def _block(tokens):
    symbol_lengths = _code_lengths(symbol for symbol, _ in tokens)
    position_lengths = _code_lengths(back.bit_length() for _, back in tokens if back is not None)
    # The symbols' lengths are themselves coded: 0 stands for one unused symbol, n + 2 for length n.
    described = [length + 2 if length else 0 for length in symbol_lengths]
    extra_lengths = _code_lengths(described)
    extra = _small_lengths(extra_lengths)
    extra.insert(3, "00")  # How many zeros are left out after the third: none.

    out = [_bits(len(tokens), 16), _bits(len(extra_lengths), 5), *extra, _bits(len(described), 9)]
    out += map(_codes(extra_lengths).get, described)
    out += [_bits(len(position_lengths), 4), *_small_lengths(position_lengths)]
    symbol_codes, position_codes = _codes(symbol_lengths), _codes(position_lengths)
    for symbol, back in tokens:
        out.append(symbol_codes[symbol])
        if back is not None:
            out += [position_codes[back.bit_length()], bin(back)[3:]]  # Less its leading one.
    return "".join(out)


def compress(data):
    tokens = list(_tokens(data))
    bits = "".join(_block(tokens[at : at + _BLOCK_SYMBOLS])
                   for at in range(0, len(tokens), _BLOCK_SYMBOLS))
    bits += "0" * (-len(bits) % 8 + 8)
    packed = int(bits, 2).to_bytes(len(bits) // 8, "big")
    return struct.pack("<II", len(packed), len(data)) + packed
