// wholeNumber(name, otherwise, least = 1): the whole number in the environment
// variable `name`, or `otherwise` when it is unset. Set but empty, not a whole
// number, or below `least` (a count of no cases runs nothing) throws, naming
// the variable, rather than run other cases than were asked for: the same
// refusals as tools/counts.sh and tests/support/CaseCounts.h.
function wholeNumber(name, otherwise, least = 1) {
  const text = process.env[name];
  if (text === undefined) return otherwise;
  if (!/^[0-9]+$/.test(text)) throw new Error(`${name} is not a whole number: '${text}'`);
  const value = Number(text);
  if (!Number.isSafeInteger(value)) throw new Error(`${name} is too large: '${text}'`);
  if (value < least) throw new Error(`${name} is below ${least}: '${text}'`);
  return value;
}

module.exports = { wholeNumber };
