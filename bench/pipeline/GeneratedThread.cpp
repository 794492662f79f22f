/*
 * Builds thread text post by post: a writer draws names, mails, sentences and IDs from fixed
 * tables, joins them as UTF-16 and converts each finished line to code page 932. Both generators
 * start a new writer with the same seed and number posts from 1, so a shorter thread is a prefix
 * of a longer one. The order of the draws shapes the output: adding, dropping or moving one
 * changes what follows it.
 */
#include "GeneratedThread.h"

#include <array>
#include <random>
#include <string_view>

#include "CodePage.h"

namespace {

// The first name stands twice, so about half the posts carry it.
constexpr std::array<std::u16string_view, 4> kNames = {
    u"名無しさん", u"名無しさん", u"以下、名無しにかわりましてＶＩＰがお送りします",
    u"ﾀﾞﾒ人間 ◆Tr1pK3y.Xw"};

constexpr std::array<std::u16string_view, 3> kMails = {u"", u"sage", u"age"};

constexpr std::array<std::u16string_view, 7> kWeekdays = {u"日", u"月", u"火", u"水",
                                                          u"木", u"金", u"土"};

constexpr std::array<std::u16string_view, 16> kSentences = {
    u"今日は朝から雨が降っていて、駅まで歩くのがとても面倒だった",
    u"それマジで言ってるの？ｗｗｗ",
    u"昨日の夜に見たアニメの続きが気になって眠れなかった",
    u"ｷﾀ━━━━(ﾟ∀ﾟ)━━━━!!",
    u"このスレは良スレの予感",
    u"とりあえず落ち着いて深呼吸しろ",
    u"東京都千代田区の天気予報によると明日は晴れらしい",
    u"誰か詳しい人、説明してくれないか？",
    u"ソースはどこだよ",
    u"I think this is fine, really. No problem at all.",
    u"参考: ttp://example.com/news/2006/08/03/article.html",
    u"腹減ったから牛丼食べてくる",
    u"①②③の順番で試してみたけど駄目だった",
    u"それは違うだろ常識的に考えて…",
    u"ワロタ",
    u"ちょっと待て、話が見えない。最初から説明してくれ",
};

constexpr std::u16string_view kTitle = u"【速報】今日の出来事について語るスレ";

class PostWriter {
 public:
  std::string Next(std::size_t postNumber) {
    std::u16string line;
    line += kNames[Pick(kNames.size())];
    line += u"<>";
    line += kMails[Pick(kMails.size())];
    line += u"<>";
    AppendDate(line, postNumber);
    line += u"<> ";
    const std::size_t sentences = 1 + Pick(6);
    for (std::size_t i = 0; i < sentences; ++i) {
      if (i > 0) line += u" <br> ";
      // Post 1 has no earlier post to point to, and Pick(0) would divide by zero. Post 2 can only
      // draw 1 + Pick(1) = 1.
      if (postNumber > 1 && Pick(5) == 0) {
        line += u"&gt;&gt;";
        AppendNumber(line, 1 + Pick(postNumber - 1));
        line += u" <br> ";
      }
      line += kSentences[Pick(kSentences.size())];
    }
    line += u" <>";
    if (postNumber == 1) line += kTitle;
    line += u"\n";
    return WideCharToMultiByte(932, line);
  }

 private:
  // `count` must not be zero. A plain remainder keeps the draws the same with every standard
  // library, which a standard distribution would not promise.
  std::size_t Pick(std::size_t count) { return random_() % count; }

  // Digits come out lowest first and are then turned round; zero still gives one digit, and 5 with
  // `digits` 2 gives "05".
  static void AppendNumber(std::u16string& text, std::size_t number, std::size_t digits = 1) {
    std::u16string reversed;
    do {
      reversed += static_cast<char16_t>(u'0' + number % 10);
      number /= 10;
    } while (number > 0 || reversed.size() < digits);
    text.append(reversed.rbegin(), reversed.rend());
  }

  void AppendDate(std::u16string& text, std::size_t postNumber) {
    // Posts are 7 seconds apart: post 1 falls at 25,007 s, 06:56:47, and post 8,772 at 86,404 s,
    // 00:00:04 the next day.
    const std::size_t seconds = 25'000 + postNumber * 7;
    text += u"2006/08/";
    AppendNumber(text, 3 + seconds / 86'400, 2);
    text += u"(";
    // Index 4 is the weekday of the 3rd, so this offset and the 3 above must change together.
    text += kWeekdays[(4 + seconds / 86'400) % 7];
    text += u") ";
    AppendNumber(text, seconds / 3600 % 24, 2);
    text += u":";
    AppendNumber(text, seconds / 60 % 60, 2);
    text += u":";
    AppendNumber(text, seconds % 60, 2);
    text += u" ID:";
    static constexpr std::u16string_view kIdCharacters =
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 8; ++i) text += kIdCharacters[Pick(kIdCharacters.size())];
    text += u"0";
  }

  std::mt19937 random_{20060803};
};

}  // namespace

std::string GenerateThreadPosts(std::size_t posts) {
  PostWriter writer;
  std::string text;
  for (std::size_t n = 1; n <= posts; ++n) text += writer.Next(n);
  return text;
}

std::string GenerateThreadBytes(std::size_t bytes) {
  PostWriter writer;
  std::string text;
  // The slack holds the post that crosses the limit, so the text need not be moved at the end.
  text.reserve(bytes + 4096);
  for (std::size_t n = 1; text.size() < bytes; ++n) text += writer.Next(n);
  return text;
}
