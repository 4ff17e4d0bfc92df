#include "rules/front_end.h"

#include "rules/flite_english.h"
#include "rules/phone_names.h"

#include <csetjmp>
#include <memory>

namespace rules {
namespace {

struct VoiceDeleter {
    void operator()(cst_voice* voice) const { delete_voice(voice); }
};
struct UtteranceDeleter {
    void operator()(cst_utterance* utterance) const { delete_utterance(utterance); }
};

// The front end reports a fatal error by a long jump when one is armed, and otherwise ends
// the process; the jump keeps the program alive. Nothing here owns resources, so the jump
// leaves no destructor unrun.
bool RunModules(cst_utterance* utterance, cst_lexicon* lexicon)
{
    std::jmp_buf recovery;
    cst_errjmp = &recovery;
    if (setjmp(recovery) != 0) {
        cst_errjmp = nullptr;
        return false;
    }
    default_tokenization(utterance);
    default_textanalysis(utterance);
    default_pos_tagger(utterance);
    default_phrasing(utterance);
    default_lexical_insertion(utterance);
    default_pause_insertion(utterance);
    lexicon->postlex(utterance);
    cst_errjmp = nullptr;
    return true;
}

// A clitic such as the "'s" of "it's" is a word of its own to the front end but is spoken as
// part of the word before it.
bool IsClitic(cst_item* word)
{
    return item_feat_string(word, "name")[0] == '\'';
}

void AppendPhonemes(cst_item* word, std::vector<std::string_view>& phonemes)
{
    cst_item* structure = item_as(word, "SylStructure");
    if (!structure)
        return;
    for (cst_item* syllable = item_daughter(structure); syllable; syllable = item_next(syllable))
        for (cst_item* segment = item_daughter(syllable); segment; segment = item_next(segment)) {
            std::string_view name = PhonemeName(item_feat_string(segment, "name"));
            if (!name.empty())
                phonemes.push_back(name);
        }
}

struct Mark {
    char found;
    char written;
};
// The mark written for a token's punctuation: the strongest of its characters.
constexpr Mark marks[] = {{'?', '?'}, {'!', '!'}, {'.', '.'}, {';', ','}, {':', ','}, {',', ','}};

char PunctuationMark(cst_item* token)
{
    if (!item_feat_present(token, "punc"))
        return '\0';
    std::string_view punctuation = item_feat_string(token, "punc");
    for (const auto& mark : marks)
        if (punctuation.find(mark.found) != std::string_view::npos)
            return mark.written;
    return '\0';
}

void CollectUnits(cst_utterance* utterance, std::vector<Unit>& units)
{
    for (cst_item* token = relation_head(utt_relation(utterance, "Token")); token;
         token = item_next(token)) {
        for (cst_item* word = item_daughter(token); word; word = item_next(word)) {
            bool joinsPrevious = IsClitic(word) && !units.empty() && units.back().mark == '\0';
            if (!joinsPrevious)
                units.emplace_back();
            AppendPhonemes(word, units.back().phonemes);
            if (units.back().phonemes.empty())
                units.pop_back();
        }
        if (char mark = PunctuationMark(token))
            units.push_back(Unit{{}, mark});
    }
}

}

std::vector<Unit> ScanText(const std::string& plainText)
{
    std::unique_ptr<cst_voice, VoiceDeleter> voice(new_voice());
    usenglish_init(voice.get());
    // The lexicon is static data of the front end: it is shared, never deleted.
    cst_lexicon* lexicon = cmulex_init();
    feat_set(voice->features, "lexicon", lexicon_val(lexicon));

    std::unique_ptr<cst_utterance, UtteranceDeleter> utterance(new_utterance());
    utt_set_input_text(utterance.get(), plainText.c_str());
    utt_init(utterance.get(), voice.get());

    std::vector<Unit> units;
    if (RunModules(utterance.get(), lexicon))
        CollectUnits(utterance.get(), units);
    return units;
}

}
