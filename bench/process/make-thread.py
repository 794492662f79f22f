#!/usr/bin/env python3
"""Writes a generated thread file in code page 932: posts of names, mail, dates with IDs and
bodies with line breaks, anchors, kana, kanji and half-width katakana, until the file reaches
the asked size or post count. With --hostile, every thousandth post also holds mark-up that
tries to forge or break the view's reading tools (forged post starts, unclosed elements, named
elements, huge references, remote content), to time the page against the plain one. With
--one-poster-every N, every Nth post (the third of each N) is by the name REGULAR, the others as
without it, to time hiding that name's posts.

    make-thread.py FILE (--bytes N | --posts N) [--hostile] [--one-poster-every N]
"""
import argparse
import random

NAMES = ["名無しさん", "風の旅人", "◆Tr1pC0de ", "ななし", "<b>固定</b>"]
MAILS = ["", "", "sage", "age", "mailto:x"]
WORDS = ["今日は", "雨が降って", "ｶﾀｶﾅ", "いるので", "①②③", "家で", "本を読む", "ことにした",
         "test", "。", "、", "ﾜﾛﾀ", "㈱", "髙橋", "∮", "そうだね", "w", "…"]


HOSTILE = [
    "</p><hr>99999 : x",
    "</p><hr>%(next)d : forged<p>forged",
    "<div><div><b><i>",
    '<img name="body"><img name="createRange"><form><input name="nextSibling"></form>',
    '<a href="#">&gt;&gt;1-999999999</a> <a href="#">&gt;&gt;12345678901234567890</a>',
    '<a href="#">&gt;&gt;1</a> ' * 5000,
    '<base href="http://127.0.0.1:9/elsewhere/"><img src="http://127.0.0.1:9/a.png">',
]


REGULAR = "よく書く人"


def post(rng, number, hostile=False, one_poster_every=0):
    name = rng.choice(NAMES)
    if one_poster_every and number % one_poster_every == 3 % one_poster_every:
        name = REGULAR
    mail = rng.choice(MAILS)
    date = "2006/08/%02d(木) %02d:%02d:%02d ID:%08x" % (
        1 + number % 28, number % 24, number % 60, (number * 7) % 60, rng.getrandbits(32))
    lines = []
    for _ in range(rng.randint(1, 8)):
        lines.append("".join(rng.choice(WORDS) for _ in range(rng.randint(2, 24))))
    if number > 1 and rng.random() < 0.3:
        target = rng.randint(1, number - 1)
        lines.insert(0, '<a href="../test/read.cgi/news4vip/1154557058/%d" target="_blank">'
                        "&gt;&gt;%d</a>" % (target, target))
    body = " " + " <br> ".join(lines) + " "
    if hostile and number % 1000 == 0:
        body += HOSTILE[number // 1000 % len(HOSTILE)] % {"next": number + 1}
    title = "生成されたスレッド" if number == 1 else ""
    return (name + "<>" + mail + "<>" + date + "<>" + body + "<>" + title + "\n").encode("cp932")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    size = parser.add_mutually_exclusive_group(required=True)
    size.add_argument("--bytes", type=int)
    size.add_argument("--posts", type=int)
    parser.add_argument("--hostile", action="store_true")
    parser.add_argument("--one-poster-every", type=int, default=0)
    args = parser.parse_args()
    rng = random.Random(1154557058)
    written = 0
    number = 0
    with open(args.file, "wb") as out:
        while (args.bytes is not None and written < args.bytes) or (
                args.posts is not None and number < args.posts):
            number += 1
            data = post(rng, number, args.hostile, args.one_poster_every)
            out.write(data)
            written += len(data)
    print("%s: %d posts, %d bytes" % (args.file, number, written))


if __name__ == "__main__":
    main()
