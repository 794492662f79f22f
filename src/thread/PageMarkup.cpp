/*
 * Builds the HTML of one post by appending its number and four fields between fixed pieces of
 * mark-up. The form that returns a string hands a fresh one to the form that fills the caller's.
 */
#include <charconv>

#include "ThreadCore.h"

std::string ComposePostMarkup(int postNumber, const TPostFields& post) {
  std::string fragment;
  ComposePostMarkup(postNumber, post, fragment);
  return fragment;
}

void ComposePostMarkup(int postNumber, const TPostFields& post, std::string& fragment) {
  // An int of 32 bits takes at most 11 characters, sign included, so the conversion fits and its
  // error code is not looked at.
  char number[16];
  char* numberEnd = std::to_chars(number, number + sizeof number, postNumber).ptr;
  static constexpr std::string_view kNameOpen = " : <font color=\"forestgreen\"><b>";
  static constexpr std::string_view kNameClose = "</b></font>[";
  static constexpr std::string_view kMailClose = "] ";
  static constexpr std::string_view kBodyOpen = "<p>";
  static constexpr std::string_view kBodyClose = "</p><hr>";

  static constexpr std::size_t kMarkupLength = kNameOpen.size() + kNameClose.size() +
                                               kMailClose.size() + kBodyOpen.size() +
                                               kBodyClose.size();

  // The fields must not view `fragment` itself, which is emptied here before they are read.
  fragment.clear();
  fragment.reserve(static_cast<std::size_t>(numberEnd - number) + kMarkupLength + post.Name.size() +
                   post.Mail.size() + post.Date.size() + post.Body.size());
  fragment.append(number, numberEnd);
  fragment += kNameOpen;
  fragment += post.Name;
  fragment += kNameClose;
  fragment += post.Mail;
  fragment += kMailClose;
  fragment += post.Date;
  fragment += kBodyOpen;
  fragment += post.Body;
  fragment += kBodyClose;
}
