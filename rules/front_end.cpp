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

// Whether the front end's phrasing puts a break after the token's last word. A break is only
// taken at the end of a token: the words of one token ("twenty one" of "21", the "'s" of
// "it's") are spoken together even when the token's punctuation marks each of them.
bool EndsPhrase(cst_item* token)
{
    cst_item* word = item_last_daughter(token);
    cst_item* inPhrase = word ? item_as(word, "Phrase") : nullptr;
    return inPhrase && !item_next(inPhrase);
}

// One group per phrase: the words between two phrase breaks or marks, spoken as one.
void CollectUnits(cst_utterance* utterance, std::vector<Unit>& units)
{
    Unit group;
    const auto closeGroup = [&] {
        if (!group.phonemes.empty())
            units.push_back(std::move(group));
        group = Unit{};
    };
    for (cst_item* token = relation_head(utt_relation(utterance, "Token")); token;
         token = item_next(token)) {
        for (cst_item* word = item_daughter(token); word; word = item_next(word))
            AppendPhonemes(word, group.phonemes);
        char mark = PunctuationMark(token);
        if (mark || EndsPhrase(token))
            closeGroup();
        if (mark)
            units.push_back(Unit{{}, mark});
    }
    closeGroup();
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
