// SPDX-License-Identifier: MIT
// Forward DRAT checking over two watched literals, the root-level assignment kept between lemmas.
#include "common/drat_checker.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>

namespace drat {

namespace {

// Literals of one line, up to its 0; false when the line holds no such clause.
bool read_clause(std::istringstream& line, Clause* clause) {
    clause->clear();
    long l;
    while (line >> l) {
        if (l == 0) return true;
        if (l < -1000000 || l > 1000000) return false;
        clause->push_back(static_cast<int>(l));
    }
    return false;
}

class Checker {
public:
    // Adds a clause as it stands; false once the clauses so far propagate to a conflict.
    bool add(const Clause& c) {
        grow(c);
        const int id = static_cast<int>(clauses_.size());
        clauses_.push_back({c, true});
        by_literals_[sorted(c)].push_back(id);
        Clause& lits = clauses_.back().lits;
        // Watch two literals not false at the root, where there are two.
        std::stable_partition(lits.begin(), lits.end(), [this](int l) { return value(l) >= 0; });
        if (lits.size() >= 2) {
            watch(lits[0], id);
            watch(lits[1], id);
        }
        if (conflict_) return false;
        if (lits.empty() || value(lits[0]) < 0) return !(conflict_ = true);
        if ((lits.size() == 1 || value(lits[1]) < 0) && value(lits[0]) == 0) {
            assign(lits[0], id);
            if (!propagate()) return !(conflict_ = true);
        }
        return true;
    }

    // Deletes one clause of these literals; a clause that is the reason of a root-level literal,
    // or any once the root level is in conflict, takes the root level with it, propagated again
    // from what is left.
    bool remove(const Clause& c) {
        const auto at = by_literals_.find(sorted(c));
        if (at == by_literals_.end() || at->second.empty()) return false;
        const int id = at->second.back();
        at->second.pop_back();
        Entry& e = clauses_[static_cast<size_t>(id)];
        e.alive = false;
        const bool reason = std::any_of(e.lits.begin(), e.lits.end(), [&](int l) {
            return value(l) != 0 && reason_of_[static_cast<size_t>(std::abs(l))] == id;
        });
        if (reason || conflict_) restart();
        return true;
    }

    // Reverse unit propagation: the clause's negation propagates to a conflict.
    bool implied(const Clause& c) {
        if (conflict_) return true;
        grow(c);
        const size_t root = trail_.size();
        bool conflict = false;
        for (const int l : c) {
            if (value(l) > 0) conflict = true;
            if (conflict) break;
            if (value(l) == 0) assign(-l, -1);
        }
        if (!conflict) conflict = !propagate();
        undo(root);
        return conflict;
    }

    // Resolution asymmetric tautology on pivot: every resolvent with a clause holding its
    // negation is implied.
    bool rat(const Clause& c, int pivot) {
        const size_t known = clauses_.size();
        for (size_t id = 0; id < known; ++id) {
            const Entry& d = clauses_[id];
            if (!d.alive || std::find(d.lits.begin(), d.lits.end(), -pivot) == d.lits.end()) continue;
            Clause resolvent = c;
            for (const int l : d.lits)
                if (l != -pivot) resolvent.push_back(l);
            if (!implied(resolvent)) return false;
        }
        return true;
    }

    bool in_conflict() const { return conflict_; }

private:
    struct Entry {
        Clause lits;
        bool alive;
    };

    static Clause sorted(Clause c) {
        std::sort(c.begin(), c.end());
        return c;
    }
    static size_t index(int l) { return 2 * static_cast<size_t>(std::abs(l)) + (l < 0); }

    void grow(const Clause& c) {
        for (const int l : c)
            if (index(l) + 2 > watches_.size()) {
                watches_.resize(index(l) + 2);
                values_.resize(static_cast<size_t>(std::abs(l)) + 1);
                reason_of_.resize(static_cast<size_t>(std::abs(l)) + 1, -1);
            }
    }
    int value(int l) const {
        const int v = values_[static_cast<size_t>(std::abs(l))];
        return l > 0 ? v : -v;
    }
    void watch(int l, int id) { watches_[index(l)].push_back(id); }
    void assign(int l, int reason) {
        values_[static_cast<size_t>(std::abs(l))] = l > 0 ? 1 : -1;
        reason_of_[static_cast<size_t>(std::abs(l))] = reason;
        trail_.push_back(l);
    }
    void undo(size_t to) {
        while (trail_.size() > to) {
            const int l = trail_.back();
            trail_.pop_back();
            values_[static_cast<size_t>(std::abs(l))] = 0;
        }
        head_ = std::min(head_, to);
    }

    // Unit propagation from the trail's head; false on a conflict.
    bool propagate() {
        while (head_ < trail_.size()) {
            const int falsified = -trail_[head_++];
            std::vector<int>& list = watches_[index(falsified)];
            size_t keep = 0;
            for (size_t i = 0; i < list.size(); ++i) {
                const int id = list[i];
                Entry& e = clauses_[static_cast<size_t>(id)];
                if (!e.alive) continue;  // a deleted clause leaves its watches here
                Clause& lits = e.lits;
                if (lits[0] == falsified) std::swap(lits[0], lits[1]);
                if (value(lits[0]) > 0) {
                    list[keep++] = id;
                    continue;
                }
                size_t other = 2;
                while (other < lits.size() && value(lits[other]) < 0) ++other;
                if (other < lits.size()) {
                    std::swap(lits[1], lits[other]);
                    watch(lits[1], id);
                    continue;
                }
                list[keep++] = id;
                if (value(lits[0]) < 0) {
                    for (++i; i < list.size(); ++i) list[keep++] = list[i];
                    list.resize(keep);
                    return false;
                }
                assign(lits[0], id);
            }
            list.resize(keep);
        }
        return true;
    }

    // The root level made again from the clauses alive: their units, propagated.
    void restart() {
        conflict_ = false;
        undo(0);
        head_ = 0;
        for (size_t id = 0; id < clauses_.size(); ++id) {
            const Entry& e = clauses_[id];
            if (!e.alive || e.lits.size() > 1) continue;
            if (e.lits.empty() || value(e.lits[0]) < 0) {
                conflict_ = true;
                return;
            }
            if (value(e.lits[0]) == 0) assign(e.lits[0], static_cast<int>(id));
        }
        // Every literal unassigned again, the watches hold as they did at the start.
        if (!propagate()) conflict_ = true;
    }

    std::vector<Entry> clauses_;
    std::map<Clause, std::vector<int>> by_literals_;
    std::vector<std::vector<int>> watches_{2};
    std::vector<int> values_{0}, reason_of_{-1};
    std::vector<int> trail_;
    size_t head_ = 0;
    bool conflict_ = false;
};

}  // namespace

Cnf parse_cnf(std::string_view text) {
    std::istringstream in{std::string(text)};
    Cnf cnf;
    std::string line;
    long declared = -1;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == 'c') continue;
        std::istringstream words(line);
        if (line[0] == 'p') {
            std::string p, kind;
            words >> p >> kind >> cnf.variables >> declared;
            if (kind != "cnf" || declared < 0 || !cnf.clauses.empty()) throw std::runtime_error("bad header: " + line);
            continue;
        }
        if (declared < 0) throw std::runtime_error("a clause before the header");
        Clause c;
        if (!read_clause(words, &c)) throw std::runtime_error("not a clause: " + line);
        for (const int l : c)
            if (std::abs(l) > cnf.variables) throw std::runtime_error("a variable past the header's: " + line);
        cnf.clauses.push_back(c);
    }
    if (declared != static_cast<long>(cnf.clauses.size()))
        throw std::runtime_error("the header's clause count differs");
    return cnf;
}

Verdict check(const Cnf& formula, std::string_view proof) {
    Checker checker;
    for (const Clause& c : formula.clauses) checker.add(c);
    std::istringstream in{std::string(proof)};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string at = "proof line " + std::to_string(number) + ": ";
        if (line.empty() || line[0] == 'c') continue;
        const bool deletion = line[0] == 'd';
        std::istringstream words(deletion ? line.substr(1) : line);
        Clause c;
        if (!read_clause(words, &c)) return {false, at + "not a clause"};
        if (deletion) {
            if (!checker.remove(c)) return {false, at + "deletes a clause that is not there"};
            continue;
        }
        if (!checker.implied(c) && (c.empty() || !checker.rat(c, c[0]))) return {false, at + "neither RUP nor RAT"};
        checker.add(c);
        if (c.empty()) return {true, {}};
    }
    if (checker.in_conflict()) return {true, {}};
    return {false, "the proof ends without a conflict"};
}

}  // namespace drat
