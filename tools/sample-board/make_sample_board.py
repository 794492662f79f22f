#!/usr/bin/env python3
"""Writes the sample board's thread files (code page 932, LF line ends).

  1154557058.dat  the thread of 1154557058.txt (UTF-8, kept beside this script), 31 posts
  1155000000.dat  a counting thread of exactly 1,000 posts, generated here
  1156000000.dat  an empty thread (0 bytes)

Run it after changing this script or the text; the output is checked in. --out writes the
files into another folder instead (the tests compare them with the checked-in ones).
"""

import argparse
import datetime
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
DAT = HERE.parent.parent / "sample-board" / "news4vip" / "dat"

JST = datetime.timezone(datetime.timedelta(hours=9))
WEEKDAYS = "月火水木金土日"

# Our own phrases for the counting thread; some carry half-width katakana and NEC special
# characters, as real threads do.
COMMENTS = [
    "まだ先は長い",
    "ﾏﾀﾞｧ?",
    "数えるの速すぎだろ",
    "寝る前にあと一つだけ",
    "この辺で休憩≒離脱",
    "㈱カウント事業部です",
    "指が疲れてきた",
    "ｷﾀｰｰｰ",
    "№は全角で書け",
    "ここまで順調",
    "お茶いれてきた",
    "いま何番だっけ？",
    "途中で抜けた奴は戻ってこい",
    "ﾜﾛﾀ",
    "カウントは正確にな",
    "\\0で数えられる趣味",
    "＆と&amp;の違いがわからん",
    "&lt;b&gt;太字にならない&lt;/b&gt;",
    "眠い∵徹夜",
    "ⅠⅡⅢ…ローマ数字でも数えたい",
]
NAMED = ["数え職人", "カウンター </b>◆Cn7x2Qp9Lw <b>", "夜更かし"]
MILESTONE_MARKS = "①②③④⑤⑥⑦⑧⑨⑩"
ID_CHARS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"


class Lcg:
    """A fixed generator of our own, so the output never depends on the Python version."""

    def __init__(self, seed):
        self.state = seed

    def next(self, bound):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % 2**64
        return (self.state >> 33) % bound


def date_field(when, poster_id):
    local = when.astimezone(JST)
    weekday = WEEKDAYS[local.weekday()]
    return local.strftime(f"%Y/%m/%d({weekday}) %H:%M:%S") + " ID:" + poster_id


def full_width(number):
    return str(number).translate(str.maketrans("0123456789", "０１２３４５６７８９"))


def counting_thread(thread_number, posts):
    rng = Lcg(thread_number)
    poster_ids = ["".join(ID_CHARS[rng.next(len(ID_CHARS))] for _ in range(8)) for _ in range(40)]
    when = datetime.datetime.fromtimestamp(thread_number, datetime.timezone.utc)
    lines = []
    for number in range(1, posts + 1):
        poster = 0 if number == 1 else rng.next(len(poster_ids))
        if rng.next(10) == 0:
            name = NAMED[rng.next(len(NAMED))]
        else:
            name = "名無しさん"
        mail = "sage" if rng.next(5) < 2 and number > 1 else ""
        parts = [full_width(number)]
        if number % 100 == 0:
            parts.append(MILESTONE_MARKS[number // 100 - 1] + " " + str(number) + "到達")
        if number > 1 and rng.next(4) == 0:
            target = number - 1 - rng.next(min(number - 1, 20))
            parts.insert(0, f'<a href="#r{target}">&gt;&gt;{target}</a>')
        if rng.next(3) == 0:
            parts.append(COMMENTS[rng.next(len(COMMENTS))])
        if number == 1:
            body = "1から1000まで数えるスレ <br> 一人一レスずつ、順番に"
            title = "1から1000までみんなで数えるスレ"
        else:
            body = " <br> ".join(parts)
            title = ""
        lines.append(f"{name}<>{mail}<>{date_field(when, poster_ids[poster])}<> {body} <>{title}")
        when += datetime.timedelta(seconds=5 + rng.next(90))
    return "".join(line + "\n" for line in lines)


def write(folder, name, text):
    data = text.encode("cp932")
    if data.decode("cp932") != text:
        sys.exit(f"{name}: does not survive code page 932")
    (folder / name).write_bytes(data)


def main():
    parser = argparse.ArgumentParser(description="Writes the sample board's thread files.")
    parser.add_argument("--out", type=pathlib.Path, default=DAT, help="the folder to write into")
    out = parser.parse_args().out
    out.mkdir(parents=True, exist_ok=True)
    written = (HERE / "1154557058.txt").read_text(encoding="utf-8")
    if "\r" in written:
        sys.exit("1154557058.txt: line ends must be LF")
    write(out, "1154557058.dat", written)
    write(out, "1155000000.dat", counting_thread(1155000000, 1000))
    write(out, "1156000000.dat", "")


if __name__ == "__main__":
    main()
