#pragma once
// Mixed English prose made up from word tables by a seed: plain statements, questions and
// exclamations, titles and other abbreviations with their full stops, initials, numbers, times,
// money, dates, quotations, brackets, ellipses, words read by their part of speech, and line
// breaks between paragraphs. The same count and seed always give the same text.

#include <string>

namespace rules_testing {

std::string ProseCorpus(int sentences, unsigned seed = 25);

}
