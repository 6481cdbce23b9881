#!/usr/bin/env python3
"""An independent replay of English draughts games in PDN (8x8, the standard
numbering, Black on 1-12 moving first), for comparing with `tavro pdn check`.
Prints the same lines: "game N: ok, P plies, FEN" ("1 ply") or "game N: error
at ply K". It knows only the standard board in number notation; other
GameTypes are reported as skipped."""
import re
import sys

# Square n: rows counted from Black's side; on each row numbers run from the
# right. Black's men move towards higher rows, White's towards lower.
def square_xy(n):
    row, k = divmod(n - 1, 4)
    y = row
    x = 7 - 2 * k - (1 if row % 2 == 0 else 0)
    return x, y

XY_SQUARE = {square_xy(n): n for n in range(1, 33)}


def neighbours(n, dirs):
    x, y = square_xy(n)
    for dx, dy in dirs:
        step = XY_SQUARE.get((x + dx, y + dy))
        jump = XY_SQUARE.get((x + 2 * dx, y + 2 * dy))
        yield step, jump


def directions(piece):
    forward = 1 if piece[0] == "b" else -1
    dirs = [(-1, forward), (1, forward)]
    if piece[1] == "k":
        dirs += [(-1, -forward), (1, -forward)]
    return dirs


def crown_row(piece):
    return 7 if piece[0] == "b" else 0


def captures_from(board, n, piece):
    """Every complete capture path from n as (path, board after)."""
    found = []
    for over, land in neighbours(n, directions(piece)):
        if over is None or land is None or land in board:
            continue
        if over not in board or board[over][0] == piece[0]:
            continue
        after = dict(board)
        del after[n]
        del after[over]
        crowned = piece[1] == "m" and square_xy(land)[1] == crown_row(piece)
        moved = piece[0] + ("k" if crowned else piece[1])
        after[land] = moved
        if crowned:
            found.append(([n, land], after))
            continue
        longer = captures_from(after, land, moved)
        if longer:
            found += [([n] + path, b) for path, b in longer]
        else:
            found.append(([n, land], after))
    return found


def play(board, side, squares):
    """The board after the move, or None when it is not legal."""
    captures = []
    for n, piece in board.items():
        if piece[0] == side:
            captures += captures_from(board, n, piece)
    if captures:
        fits = [b for path, b in captures
                if path[0] == squares[0] and path[-1] == squares[-1] and is_subsequence(squares[1:-1], path[1:-1])]
        # Routes that take the same men leave the same board: one move.
        boards = {frozenset(b.items()) for b in fits}
        return fits[0] if len(boards) == 1 else None
    if len(squares) != 2 or squares[0] not in board or board[squares[0]][0] != side:
        return None
    piece = board[squares[0]]
    for step, _ in neighbours(squares[0], directions(piece)):
        if step == squares[1] and step not in board:
            after = dict(board)
            del after[squares[0]]
            crowned = piece[1] == "m" and square_xy(step)[1] == crown_row(piece)
            after[step] = piece[0] + ("k" if crowned else piece[1])
            return after
    return None


def is_subsequence(wanted, path):
    it = iter(path)
    return all(any(w == p for p in it) for w in wanted)


def fen_of(board, side):
    parts = [side.upper()]
    for colour in "wb":
        items = [("K" if board[n][1] == "k" else "") + str(n) for n in sorted(board) if board[n][0] == colour]
        parts.append(colour.upper() + ",".join(items))
    return ":".join(parts)


def parse_fen(text):
    text = text.strip().rstrip(".")
    fields = text.split(":")
    side = fields[0].strip().lower()
    board = {}
    for field in fields[1:]:
        field = field.strip()
        colour = field[0].lower()
        for item in filter(None, (i.strip() for i in field[1:].split(","))):
            king = item[0] in "Kk"
            item = item.lstrip("Kk")
            first, _, last = item.partition("-")
            for n in range(int(first), int(last or first) + 1):
                board[n] = colour + ("k" if king else "m")
    return board, side


TOKEN = re.compile(r'\[[^\]]*\]|\{[^}]*\}|;[^\n]*|\(|\)|\$\d+|[^\s{}();\[\]$]+')
RESULTS = {"1-0", "0-1", "1/2-1/2", "2-0", "0-2", "1-1", "0-0", "*"}


def games(text):
    game = None
    depth = 0
    for tok in TOKEN.findall(text.lstrip("\ufeff")):
        if depth:
            depth += tok == "("
            depth -= tok == ")"
            continue
        if tok == "(":
            depth = 1
        elif tok.startswith("["):
            if game is None or game["moves"]:
                if game is not None:
                    yield game
                game = {"tags": {}, "moves": []}
            m = re.match(r'\[\s*(\w+)\s*"(.*)"\s*\]', tok)
            if m:
                game["tags"][m.group(1)] = m.group(2)
        elif tok[0] in "{;$)":
            continue
        elif tok in RESULTS:
            if game is None:
                game = {"tags": {}, "moves": []}
            yield game
            game = None
        else:
            word = re.sub(r"^\d+\.+", "", tok)
            word = re.sub(r"[!?*+#]+$", "", word)
            if not word or re.fullmatch(r"\d+|\.+", word):
                continue
            if game is None:
                game = {"tags": {}, "moves": []}
            game["moves"].append(word)
    if game is not None:
        yield game


def first_side(game_type):
    """"b" or "w" for the standard board in number notation ("21" or
    "21,C,8,8[,N..[,0]]", C the colour that starts), else None."""
    fields = [f.strip() for f in game_type.split(",")]
    if fields == ["21"]:
        return "b"
    if len(fields) < 4 or fields[:1] + fields[2:4] != ["21", "8", "8"] or fields[1] not in ("B", "W"):
        return None
    if (len(fields) > 4 and not fields[4].startswith("N")) or fields[5:] not in ([], ["0"]):
        return None
    return fields[1].lower()


def check(game, number):
    start = first_side(game["tags"].get("GameType", "21"))
    if start is None:
        return "game %d: skipped" % number
    if "FEN" in game["tags"]:
        board, side = parse_fen(game["tags"]["FEN"])
    else:
        board = {n: "bm" for n in range(1, 13)}
        board.update({n: "wm" for n in range(21, 33)})
        side = start
    for ply, word in enumerate(game["moves"], 1):
        if not re.fullmatch(r"\d+([-x:]\d+)+", word):
            return "game %d: error at ply %d" % (number, ply)
        after = play(board, side, [int(s) for s in re.split(r"[-x:]", word)])
        if after is None:
            return "game %d: error at ply %d" % (number, ply)
        board, side = after, "w" if side == "b" else "b"
    plies = len(game["moves"])
    return "game %d: ok, %d %s, %s" % (number, plies, "ply" if plies == 1 else "plies", fen_of(board, side))


if __name__ == "__main__":
    with open(sys.argv[1], encoding="latin-1") as f:
        text = f.read()
    for k, g in enumerate(games(text), 1):
        print(check(g, k))
