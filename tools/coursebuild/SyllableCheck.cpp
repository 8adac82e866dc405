/*
 * Holds every Mandarin syllable in a space-separated list and parses a token's syllable against
 * it. parse lower-cases the text and turns tone-marked vowels into plain letters, with ü as v,
 * noting the tone and where the mark stood. It then tries the letters as a syllable, then as erhua
 * with a final r dropped, and otherwise looks for a ü/u spelling slip to name. Finally it checks
 * that the mark sits where markPosition puts it. Only success fills the output Syllable; each
 * failure returns a problem sentence.
 */
#include "SyllableCheck.h"

#include <array>
#include <QSet>
#include <QStringList>

namespace SyllableCheck {

namespace {

// Every syllable of standard Mandarin, by initial; ü is written v.
const char* const Syllables =
    "a o e ai ei ao ou an en ang eng er "
    "yi ya yo ye yao you yan yin yang ying yong wu wa wo wai wei wan wen wang weng "
    "yu yue yuan yun "
    "ba bo bai bei bao ban ben bang beng bi bie biao bian bin bing bu "
    "pa po pai pei pao pou pan pen pang peng pi pie piao pian pin ping pu "
    "ma mo me mai mei mao mou man men mang meng mi mie miao miu mian min ming mu "
    "fa fo fei fou fan fen fang feng fu "
    "da de dai dei dao dou dan den dang deng dong di dia die diao diu dian ding du duo dui "
    "duan dun "
    "ta te tai tei tao tou tan tang teng tong ti tie tiao tian ting tu tuo tui tuan tun "
    "na ne nai nei nao nou nan nen nang neng nong ni nie niao niu nian nin niang ning nu nuo "
    "nuan nun nv nve "
    "la le lo lai lei lao lou lan lang leng long li lia lie liao liu lian lin liang ling lu luo "
    "luan lun lv lve "
    "ga ge gai gei gao gou gan gen gang geng gong gu gua guo guai gui guan gun guang "
    "ka ke kai kei kao kou kan ken kang keng kong ku kua kuo kuai kui kuan kun kuang "
    "ha he hai hei hao hou han hen hang heng hong hu hua huo huai hui huan hun huang "
    "ji jia jie jiao jiu jian jin jiang jing jiong ju jue juan jun "
    "qi qia qie qiao qiu qian qin qiang qing qiong qu que quan qun "
    "xi xia xie xiao xiu xian xin xiang xing xiong xu xue xuan xun "
    "zha zhe zhi zhai zhei zhao zhou zhan zhen zhang zheng zhong zhu zhua zhuo zhuai zhui "
    "zhuan zhun zhuang "
    "cha che chi chai chao chou chan chen chang cheng chong chu chua chuo chuai chui chuan "
    "chun chuang "
    "sha she shi shai shei shao shou shan shen shang sheng shu shua shuo shuai shui shuan "
    "shun shuang "
    "re ri rao rou ran ren rang reng rong ru rua ruo rui ruan run "
    "za ze zi zai zei zao zou zan zen zang zeng zong zu zuo zui zuan zun "
    "ca ce ci cai cao cou can cen cang ceng cong cu cuo cui cuan cun "
    "sa se si sai sao sou san sen sang seng song su suo sui suan sun";

// The set is built from the list on first use and kept.
const QSet<QString>& all()
{
    static const QSet<QString> set = [] {
        const QStringList list = QString::fromLatin1(Syllables).split(u' ', Qt::SkipEmptyParts);
        return QSet<QString>(list.begin(), list.end());
    }();
    return set;
}

struct Vowel
{
    QChar plain;                   // ü as v
    std::array<char16_t, 5> forms; // unmarked, then tones 1 to 4
};

// forms[t] is the unmarked vowel for t = 0 and the vowel with tone t for t = 1 to 4.
const std::array<Vowel, 6> Vowels = {{
    {u'a', {u'a', u'ā', u'á', u'ǎ', u'à'}},
    {u'e', {u'e', u'ē', u'é', u'ě', u'è'}},
    {u'i', {u'i', u'ī', u'í', u'ǐ', u'ì'}},
    {u'o', {u'o', u'ō', u'ó', u'ǒ', u'ò'}},
    {u'u', {u'u', u'ū', u'ú', u'ǔ', u'ù'}},
    {u'v', {u'ü', u'ǖ', u'ǘ', u'ǚ', u'ǜ'}},
}};

// v is included because it stands for ü in the letters.
bool isVowel(QChar c)
{
    return QStringLiteral("aeiouv").contains(c);
}

// The position of the vowel that carries the tone mark in letters.
qsizetype markPosition(const QString& letters)
{
    // A or e always takes the mark ("hao" gives 1), then the o of ou ("gou" gives 1), otherwise
    // the last vowel ("gui" gives the i at 2, "liu" the u at 2).
    for (const QChar first : {u'a', u'e'}) {
        const qsizetype at = letters.indexOf(first);
        if (at >= 0)
            return at;
    }
    const qsizetype ou = letters.indexOf(QStringLiteral("ou"));
    if (ou >= 0)
        return ou;
    for (qsizetype i = letters.size() - 1; i >= 0; --i) {
        if (isVowel(letters[i]))
            return i;
    }
    return -1;
}

QString written(QChar plain)
{
    return plain == u'v' ? QStringLiteral("ü") : QString(plain);
}

} // namespace

bool isSyllable(const QString& letters)
{
    return all().contains(letters);
}

QStringList syllables()
{
    return QString::fromLatin1(Syllables).split(u' ', Qt::SkipEmptyParts);
}

QString parse(const QString& syllable, Syllable* out)
{
    // Capital letters, marked or not, are read like lower case.
    const QString text = syllable.toLower();
    QString letters;
    int tone = 5;
    qsizetype marked = -1;
    // Each character is compared with all thirty vowel forms; an unmarked form counts as known but
    // sets no tone.
    for (const QChar c : text) {
        bool known = false;
        for (const Vowel& v : Vowels) {
            for (int t = 0; t < 5; ++t) {
                if (c != QChar(v.forms[std::size_t(t)]))
                    continue;
                known = true;
                if (t > 0) {
                    if (marked >= 0)
                        return QStringLiteral("has more than one tone mark");
                    // This is an index into letters, which stays in step with text because each
                    // character adds exactly one letter.
                    marked = letters.size();
                    tone = t;
                }
                letters += v.plain;
            }
        }
        if (!known) {
            // A typed "v" is refused because ü must be written ü; digits and any other non-Pinyin
            // characters fail here too.
            if (c < u'a' || c > u'z' || c == u'v')
                return QStringLiteral("has the letter \"%1\", which Pinyin does not use").arg(c);
            letters += c;
        }
    }

    bool erhua = false;
    if (!isSyllable(letters)) {
        // The erhua r: "diǎnr", "nǎr"; "er" itself is a syllable of its own.
        const QString base = letters.chopped(letters.endsWith(u'r') ? 1 : 0);
        if (letters.endsWith(u'r') && isSyllable(base)) {
            erhua = true;
            letters = base;
        }
    }
    // Named slips: "jv" fails but "ju" is a syllable, so the u hint is given; "nue" fails but
    // "nve" exists, so the ü hint is given.
    if (!erhua && !isSyllable(letters)) {
        // After j, q, x and y the ü is written u; elsewhere it keeps its dots.
        QString asU = letters;
        asU.replace(u'v', u'u');
        if (asU != letters && isSyllable(asU))
            return QStringLiteral("is not a Mandarin syllable: after j, q, x and y write u for ü");
        QString asV = letters;
        if ((asV.startsWith(u'n') || asV.startsWith(u'l')) && asV.size() > 1 && asV[1] == u'u')
            asV[1] = u'v';
        if (asV != letters && isSyllable(asV))
            return QStringLiteral("is not a Mandarin syllable: after n and l write ü");
        return QStringLiteral("is not a Mandarin syllable");
    }
    // For example, "haǒ" has the mark at 2 while markPosition gives 1, so the problem says it
    // belongs on the a, not the o.
    if (marked >= 0) {
        const qsizetype expected = markPosition(letters);
        if (marked != expected) {
            return QStringLiteral("the tone mark belongs on the %1, not the %2")
                .arg(written(letters[expected]), written(letters[marked]));
        }
    }
    // *out is written only here, so on any problem it is left as it was.
    out->letters = letters;
    out->tone = tone;
    out->erhua = erhua;
    return {};
}

} // namespace SyllableCheck
